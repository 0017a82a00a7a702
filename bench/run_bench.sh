#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up cost of blinkfetch against the floor: a static C program that reads
# the same six files and writes a screen of the same size in as many writes.
# Both are timed side by side with hyperfine in alternating rounds, counted
# with callgrind (loader included) and measured for peak RSS.
#   bench/run_bench.sh [ROUNDS] [RUNS_PER_ROUND]
# Needs: gcc, cmake, hyperfine, valgrind, python3. Exits 1 when a figure is
# outside its target (time ratio 1.05, 150,000 instructions, 1 MiB RSS).
set -euo pipefail

rounds=${1:-5}
runs=${2:-300}
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/build-bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DBLINKFETCH_STATIC=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target blinkfetch >/dev/null
gcc -O2 -static -o "$work/floor" "$top/bench/floor.c"
program=$build/blinkfetch
floor=$work/floor

# The same small environment for both: libc's start-up reads it.
run_env=(env -i PATH=/usr/bin:/bin)

for round in $(seq "$rounds"); do
  "${run_env[@]}" hyperfine -N --style none --warmup 50 --runs "$runs" \
    --export-json "$work/round-$round.json" "$floor" "$program" >/dev/null 2>&1
done

instructions() { "$top/bench/count_instructions.sh" "$1"; }
peak_rss_kib() {
  local most=0 kib
  for _ in $(seq 20); do
    kib=$("${run_env[@]}" /usr/bin/time -f %M "$1" 2>&1 >/dev/null | tail -n 1)
    ((kib > most)) && most=$kib
  done
  echo "$most"
}

python3 - "$work" "$rounds" "$(instructions "$floor")" "$(instructions "$program")" \
  "$(peak_rss_kib "$floor")" "$(peak_rss_kib "$program")" <<'PY'
import json, statistics, sys
work, rounds = sys.argv[1], int(sys.argv[2])
floor_ir, program_ir, floor_rss, program_rss = map(int, sys.argv[3:7])
ratios, floor_ms, program_ms = [], [], []
for r in range(1, rounds + 1):
    results = json.load(open(f"{work}/round-{r}.json"))["results"]
    f, p = (statistics.median(x["times"]) for x in results)
    floor_ms.append(f * 1000)
    program_ms.append(p * 1000)
    ratios.append(p / f)
ratio = statistics.median(ratios)
print(f"wall time, median of {rounds} rounds: floor {statistics.median(floor_ms):.3f} ms, "
      f"blinkfetch {statistics.median(program_ms):.3f} ms, ratio {ratio:.3f} (target <= 1.05)")
print(f"round ratios: {', '.join(f'{x:.3f}' for x in ratios)}")
print(f"instructions: floor {floor_ir:,}, blinkfetch {program_ir:,} (target <= 150,000)")
print(f"peak RSS: floor {floor_rss} KiB, blinkfetch {program_rss} KiB (target <= 1024 KiB)")
ok = ratio <= 1.05 and program_ir <= 150000 and program_rss <= 1024
print("within targets" if ok else "OUTSIDE targets")
sys.exit(0 if ok else 1)
PY
