#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets with clang and runs each for a while on a copy
# of its checked-in seed corpus, as many at once as there are cores. Fails
# when a target finds something.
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

# Runs one target for its time; its report goes to WORK/TARGET.report and
# its status to WORK/TARGET.status.
fuzz_one() {
  local what=$1 corpus=$work/corpus-$1 log=$work/$1.log
  mkdir -p "$corpus" "$work/artifacts-$what"
  cp "$top/fuzz/corpus/$what/"* "$corpus/"
  # The memory summaries of the tests seed both targets that read them.
  case $what in
    meminfo | line_list) cp "$top/tests/data/meminfo/"* "$corpus/" ;;
  esac
  if "$build/fuzz/fuzz_$what" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$work/artifacts-$what/" "$corpus" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz_$what: $runs executions in ${seconds}s, no findings" >"$work/$what.report"
    echo 0 >"$work/$what.status"
  else
    { echo "fuzz_$what: FINDING"; tail -n 40 "$log"; } >"$work/$what.report"
    echo 1 >"$work/$what.status"
  fi
}

# Each target is one process on one core: as many run at once as there are
# cores, each for its whole time.
cores=$(nproc)
running=()
for what in "${targets[@]}"; do
  if ((${#running[@]} >= cores)); then
    wait "${running[0]}"
    running=("${running[@]:1}")
  fi
  fuzz_one "$what" &
  running+=($!)
done
wait
status=0
for what in "${targets[@]}"; do
  if [ "$(cat "$work/$what.status" 2>/dev/null)" = 0 ]; then
    cat "$work/$what.report"
  else
    cat "$work/$what.report" >&2 2>/dev/null || echo "fuzz_$what: did not run" >&2
    mkdir -p "$top/fuzz/findings"
    cp "$work/artifacts-$what/"* "$top/fuzz/findings/" 2>/dev/null || true
    status=1
  fi
done
exit $status
