#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets with clang and runs each for a while on a copy
# of its checked-in seed corpus. Fails on the first finding.
#   fuzz/run_fuzzers.sh [SECONDS_PER_TARGET] [BUILD_DIR]
set -euo pipefail

seconds=${1:-30}
top=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$top/build-fuzz}
targets=(line_list number text meminfo os_release command_line)

CXX=${FUZZ_CXX:-clang++} cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBLINKFETCH_FUZZ=ON -DBUILD_TESTING=OFF -DBLINKFETCH_WERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for what in "${targets[@]}"; do
  corpus=$work/corpus-$what
  mkdir -p "$corpus" "$work/artifacts-$what"
  cp "$top/fuzz/corpus/$what/"* "$corpus/"
  # The memory summaries of the tests seed both targets that read them.
  case $what in
    meminfo | line_list) cp "$top/tests/data/meminfo/"* "$corpus/" ;;
  esac
  log=$work/$what.log
  if "$build/fuzz/fuzz_$what" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$work/artifacts-$what/" "$corpus" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz_$what: $runs executions in ${seconds}s, no findings"
  else
    echo "fuzz_$what: FINDING" >&2
    tail -n 40 "$log" >&2
    mkdir -p "$top/fuzz/findings"
    cp "$work/artifacts-$what/"* "$top/fuzz/findings/" 2>/dev/null || true
    status=1
  fi
done
exit $status
