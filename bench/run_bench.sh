#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up cost of blinkfetch against two floors: static C programs that read
# the same six files and write a screen of the same size, one in a write per
# piece (70, as blinkfetch once did) and one in a single write (as blinkfetch
# does now). All three are timed side by side with hyperfine in alternating
# rounds, counted with callgrind (loader included) and measured for peak RSS
# and minor page faults.
#   bench/run_bench.sh [ROUNDS] [RUNS_PER_ROUND]
# Needs: gcc, cmake, hyperfine, valgrind, python3. Exits 1 when a figure is
# outside its target (time ratio 1.05 to either floor, 150,000 instructions,
# 1 MiB RSS).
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
gcc -O2 -static -DFLOOR_ONE_WRITE -o "$work/floor-one-write" "$top/bench/floor.c"
program=$build/blinkfetch
floor=$work/floor
floor_one=$work/floor-one-write

# The same small environment for both: libc's start-up reads it.
run_env=(env -i PATH=/usr/bin:/bin)

for round in $(seq "$rounds"); do
  "${run_env[@]}" hyperfine -N --style none --warmup 50 --runs "$runs" \
    --export-json "$work/round-$round.json" "$floor" "$floor_one" "$program" >/dev/null 2>&1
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

# The least of twenty runs: a run faults in no fewer pages than it needs,
# and more when the page cache or the kernel's own work gets in the way.
least_faults() {
  local least=-1 faults
  for _ in $(seq 20); do
    faults=$("${run_env[@]}" /usr/bin/time -f %R "$1" 2>&1 >/dev/null | tail -n 1)
    ((least < 0 || faults < least)) && least=$faults
  done
  echo "$least"
}

python3 - "$work" "$rounds" "$(instructions "$floor")" "$(instructions "$floor_one")" \
  "$(instructions "$program")" "$(peak_rss_kib "$floor")" "$(peak_rss_kib "$program")" \
  "$(least_faults "$floor")" "$(least_faults "$floor_one")" "$(least_faults "$program")" <<'PY'
import json, statistics, sys
work, rounds = sys.argv[1], int(sys.argv[2])
floor_ir, floor_one_ir, program_ir, floor_rss, program_rss = map(int, sys.argv[3:8])
floor_faults, floor_one_faults, program_faults = map(int, sys.argv[8:11])
ratios, ratios_one, floor_ms, floor_one_ms, program_ms = [], [], [], [], []
for r in range(1, rounds + 1):
    results = json.load(open(f"{work}/round-{r}.json"))["results"]
    f, o, p = (statistics.median(x["times"]) for x in results)
    floor_ms.append(f * 1000)
    floor_one_ms.append(o * 1000)
    program_ms.append(p * 1000)
    ratios.append(p / f)
    ratios_one.append(p / o)
ratio = statistics.median(ratios)
ratio_one = statistics.median(ratios_one)
print(f"wall time, median of {rounds} rounds: floor of 70 writes "
      f"{statistics.median(floor_ms):.3f} ms, floor of one write "
      f"{statistics.median(floor_one_ms):.3f} ms, blinkfetch {statistics.median(program_ms):.3f} ms")
print(f"ratio to the floor of 70 writes {ratio:.3f}, to the floor of one write {ratio_one:.3f} "
      f"(target <= 1.05 each)")
print(f"round ratios (70 writes): {', '.join(f'{x:.3f}' for x in ratios)}")
print(f"round ratios (one write): {', '.join(f'{x:.3f}' for x in ratios_one)}")
print(f"instructions: floors {floor_ir:,} and {floor_one_ir:,}, blinkfetch {program_ir:,} "
      f"(target <= 150,000)")
print(f"peak RSS: floor {floor_rss} KiB, blinkfetch {program_rss} KiB (target <= 1024 KiB)")
print(f"minor page faults, least of 20 runs: floors {floor_faults} and {floor_one_faults}, "
      f"blinkfetch {program_faults}")
ok = ratio <= 1.05 and ratio_one <= 1.05 and program_ir <= 150000 and program_rss <= 1024
print("within targets" if ok else "OUTSIDE targets")
sys.exit(0 if ok else 1)
PY
