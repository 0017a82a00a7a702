#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Writes cmake/hot_sections.ld again from one run of the program as built
# now: links it with a map, traces the code it runs on this processor (gdb,
# an instruction a step) and the data it touches (valgrind's lackey), and
# hands both to scripts/hot-sections.py. Run it after a change that moves
# what a normal run calls, then build again: bench/cost_table.py fails when
# a normal run executes code outside the windows of the hot code.
#   scripts/order-sections.sh [BUILD_DIR]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build-order}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j 6 --target blinkfetch >/dev/null
# The same link again, with a map of where each input section went.
(cd "$build" && sh -c "$(cat CMakeFiles/blinkfetch.dir/link.txt) -Wl,-Map=$work/map")
program=$build/blinkfetch
run_env=(env -i PATH=/usr/bin:/bin)
"${run_env[@]}" valgrind --tool=lackey --trace-mem=yes --log-file="$work/data" "$program" >/dev/null
cat >"$work/steps.py" <<PY
import gdb
gdb.execute("starti > /dev/null")
with open("$work/code", "w") as out:
    while gdb.selected_inferior().pid:
        out.write("I  %x,1\n" % int(gdb.parse_and_eval("\$pc")))
        gdb.execute("stepi", to_string=True)
PY
"${run_env[@]}" gdb -q -batch -x "$work/steps.py" "$program" >/dev/null 2>&1 || true
python3 "$top/scripts/hot-sections.py" "$work/map" "$work/code" "$work/data" >"$top/cmake/hot_sections.ld"
echo "wrote cmake/hot_sections.ld"
