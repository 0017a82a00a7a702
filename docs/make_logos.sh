#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Writes docs/logos.md, the gallery of every logo, from the built program's
# own --logo output on the end-to-end tests' fixture system.
#   docs/make_logos.sh [BUILD_DIR]
# Needs: bwrap, python3.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
cmake --build "$build" --target blinkfetch >/dev/null
python3 "$top/tests/e2e/run_e2e.py" --binary "$build/blinkfetch" --write-gallery
git -C "$top" --no-pager diff --stat -- docs/logos.md
