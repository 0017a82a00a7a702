#!/bin/sh
# SPDX-License-Identifier: MIT
# The manual page renders without a single groff warning and names the
# program's version.   check_man.sh PAGE VERSION
page=$1
version=$2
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
