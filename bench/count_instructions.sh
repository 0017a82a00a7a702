#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Prints the user-space instructions one run of a program takes, counted by
# callgrind from the first instruction (the loader included) in an empty
# environment: a count, not a time, so the same on a busy machine.
#   bench/count_instructions.sh PROGRAM
set -euo pipefail
env -i PATH=/usr/bin:/bin valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" \
  2>&1 >/dev/null | sed -n 's/.*Collected : *//p'
