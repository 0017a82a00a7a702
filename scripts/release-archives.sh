#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the release archives blinkfetch-VERSION-linux-ARCH.tar.gz for amd64
# and the six cross targets, and SHA256SUMS beside them, in OUT. Each holds
# the static program, the manual page, the completions, the licence and the
# README in a layout that unpacks into a prefix:
#   tar -xzf blinkfetch-VERSION-linux-ARCH.tar.gz -C ~/.local
# The archives are a function of the source and SOURCE_DATE_EPOCH (by
# default the last commit's time): built twice, they are the same bytes.
#   scripts/release-archives.sh OUT [ARCH ...]   (default: all seven)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=${1:?usage: scripts/release-archives.sh OUT [ARCH ...]}
shift
archs=("$@")
if ((${#archs[@]} == 0)); then
  archs=(amd64 arm64 armhf i386 ppc64el s390x riscv64)
fi
mkdir -p "$out"
out=$(cd "$out" && pwd)
SOURCE_DATE_EPOCH=$(sh "$top/scripts/source-date-epoch.sh" "$top")
export SOURCE_DATE_EPOCH
version=$(sed -n 's/^  VERSION \([0-9.]*\)$/\1/p' "$top/CMakeLists.txt" | head -n 1)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
jobs=$(($(nproc) / ${#archs[@]}))
((jobs >= 1)) || jobs=1

archive() {
  local arch=$1 build=$work/build-$arch stage=$work/stage-$arch
  local toolchain=()
  if [ "$arch" != amd64 ]; then
    toolchain=("-DCMAKE_TOOLCHAIN_FILE=$top/cmake/toolchain-$arch.cmake")
  fi
  cmake -S "$top" -B "$build" "${toolchain[@]}" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DBLINKFETCH_STATIC=ON >/dev/null
  cmake --build "$build" -j "$jobs" >/dev/null
  cmake --install "$build" --prefix "$stage" --strip >/dev/null
  install -m 644 "$top/README.md" -D "$stage/share/doc/blinkfetch/README.md"
  # Names in order, one time, one owner and fixed modes, whatever the
  # machine, the umask and the clock; gzip without a name or a time.
  tar --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner \
    --mode='u+rwX,go+rX,go-w' --format=gnu -C "$stage" -cf - bin share |
    gzip -9 -n >"$out/blinkfetch-$version-linux-$arch.tar.gz"
}

declare -A pids
for arch in "${archs[@]}"; do
  archive "$arch" >"$work/$arch.log" 2>&1 &
  pids[$arch]=$!
done
status=0
for arch in "${archs[@]}"; do
  if ! wait "${pids[$arch]}"; then
    echo "$arch: the archive failed:" >&2
    tail -n 30 "$work/$arch.log" >&2
    status=1
  fi
done
((status == 0)) || exit 1
names=()
for arch in "${archs[@]}"; do
  names+=("blinkfetch-$version-linux-$arch.tar.gz")
done
(cd "$out" && sha256sum "${names[@]}" >SHA256SUMS)
cat "$out/SHA256SUMS"
