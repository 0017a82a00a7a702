#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds every artefact twice from two clones of the last commit, in folders
# of different names, under a different umask and time zone and a second
# apart, and compares their SHA-256. On a difference, diffoscope shows what
# differs in each pair that does, and the check fails.
#   scripts/check-reproducible.sh [WORK_DIR]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-$(mktemp -d)}
mkdir -p "$work"
rm -rf "$work/first" "$work/second-elsewhere"
git clone -q "$top" "$work/first"
git clone -q "$top" "$work/second-elsewhere"
(umask 022 && cd "$work/first" &&
  TZ=UTC scripts/build-artefacts.sh "$work/first/build" "$work/out-first" >/dev/null)
sleep 1
(umask 077 && cd "$work/second-elsewhere" &&
  TZ=Pacific/Kiritimati scripts/build-artefacts.sh "$work/second-elsewhere/other-build" \
    "$work/out-second" >/dev/null)
if diff "$work/out-first/ARTEFACTS.sha256" "$work/out-second/ARTEFACTS.sha256"; then
  echo "every artefact is the same in both builds:"
  cat "$work/out-first/ARTEFACTS.sha256"
  exit 0
fi
echo "the builds differ:" >&2
join <(sort -k2 "$work/out-first/ARTEFACTS.sha256" | awk '{print $2, $1}') \
     <(sort -k2 "$work/out-second/ARTEFACTS.sha256" | awk '{print $2, $1}') |
  while read -r name first second; do
    if [ "$first" != "$second" ]; then
      echo "== $name" >&2
      diffoscope "$work/out-first/$name" "$work/out-second/$name" >&2 || true
    fi
  done
exit 1
