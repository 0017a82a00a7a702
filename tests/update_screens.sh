#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Pins each logo's screen anew from the built program, for a deliberate change
# to a drawing, a colour, an icon or the layout. The unit tests and the
# end-to-end runner compare against these files byte for byte.
#   tests/update_screens.sh [BUILD_DIR]
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
cmake --build "$build" --target blinkfetch >/dev/null
cd "$top"
python3 tests/e2e/run_e2e.py --binary "$build/blinkfetch" --write-screens
git --no-pager diff --stat -- tests/data/screens
