#!/bin/sh
# SPDX-License-Identifier: MIT
# Prints the time every artefact is stamped with, in seconds since 1970:
# SOURCE_DATE_EPOCH when it is set, else the last commit's time, else (in an
# unpacked source release, whose files carry that time) the newest file's.
#   scripts/source-date-epoch.sh [SOURCE_DIR]
set -eu
top=${1:-$(cd "$(dirname "$0")/.." && pwd)}
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
  echo "$SOURCE_DATE_EPOCH"
elif git -C "$top" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git -C "$top" log -1 --format=%ct
else
  find "$top" -type f -printf '%T@\n' | sort -n | tail -n 1 | cut -d. -f1
fi
