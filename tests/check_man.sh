#!/bin/sh
# SPDX-License-Identifier: MIT
# The manual page renders without a single groff warning, names the
# program's version, and its LOGOS section names every logo the program
# lists, each with its other IDs.   check_man.sh PAGE VERSION PROGRAM
page=$1
version=$2
program=$3
command -v groff >/dev/null 2>&1 || { echo "groff is missing"; exit 77; }
warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
if [ -n "$warnings" ]; then
  printf '%s\n' "$warnings"
  exit 1
fi
if ! grep -q "^\.TH BLINKFETCH 1 .* \"blinkfetch $version\"" "$page"; then
  echo "the .TH line does not name version $version"
  exit 1
fi
# Each logo's entry: ".TP", ".B NAME", then its text, which names the other
# IDs after "the ID" or "the IDs".
listed=$(sed -n '/^\.SH LOGOS/,/^\.SH ENVIRONMENT/p' "$page" | sed 's/\\-/-/g' |
  awk '/^\.TP/ { getline; key = $2; getline; ids = ""
                 if (match($0, /the IDs? .*\.$/)) {
                   ids = substr($0, RSTART, RLENGTH - 1); sub(/^the IDs? /, "", ids)
                   gsub(/,| and/, "", ids) }
                 print key (ids == "" ? "" : " " ids) }')
want=$("$program" --list-logos)
if [ "$listed" != "$want" ]; then
  printf 'the LOGOS section lists\n%s\nthe program\n%s\n' "$listed" "$want"
  exit 1
fi
