#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Cross-builds blinkfetch for Debian's other architectures with their
# g++-TRIPLE cross compilers and runs every test under qemu-user: the unit
# tests and the sandboxed end-to-end cases alike. The targets build and
# test in parallel; each one's log is in BUILD_ROOT/ARCH.log.
#   scripts/cross-test.sh [-o BUILD_ROOT] [ARCH ...]   (default: all six)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
root=$top/build-cross
if [ "${1:-}" = -o ]; then
  root=$2
  shift 2
fi
targets=("$@")
if ((${#targets[@]} == 0)); then
  targets=(arm64 armhf i386 ppc64el s390x riscv64)
fi
mkdir -p "$root"
# The cores shared out between the targets that build at once.
jobs=$(($(nproc) / ${#targets[@]}))
((jobs >= 1)) || jobs=1

build_and_test() {
  local arch=$1 dir=$root/$1
  cmake -S "$top" -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/toolchain-$arch.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DBLINKFETCH_WERROR=ON "${extra[@]}" &&
    cmake --build "$dir" -j "$jobs" &&
    ctest --test-dir "$dir" --output-on-failure -j "$((jobs + 1))"
}

extra=()
if [ -n "${BLINKFETCH_REAL_WORLD_DIR:-}" ]; then
  extra+=("-DBLINKFETCH_REAL_WORLD_DIR=$BLINKFETCH_REAL_WORLD_DIR")
fi
start=$(date +%s)
declare -A pids
for arch in "${targets[@]}"; do
  ( begun=$(date +%s)
    if build_and_test "$arch" >"$root/$arch.log" 2>&1; then
      echo "$arch: passed in $(($(date +%s) - begun)) s"
    else
      echo "$arch: FAILED after $(($(date +%s) - begun)) s; the end of $root/$arch.log:"
      tail -n 40 "$root/$arch.log"
      exit 1
    fi ) &
  pids[$arch]=$!
done
status=0
for arch in "${targets[@]}"; do
  wait "${pids[$arch]}" || status=1
done
for arch in "${targets[@]}"; do
  grep -E '^[0-9]+% tests passed' "$root/$arch.log" | sed "s/^/$arch: /" || true
done
echo "cross stage: ${#targets[@]} targets in $(($(date +%s) - start)) s"
exit $status
