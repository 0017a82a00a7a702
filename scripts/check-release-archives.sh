#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the release archives in DIR against SHA256SUMS, and each one: it
# unpacks into a prefix with every file in place, its program's ELF header
# names the archive's machine, and the program runs (under qemu-user for the
# other architectures) and prints its version.
#   scripts/check-release-archives.sh DIR
set -euo pipefail
dir=$(cd "${1:?usage: scripts/check-release-archives.sh DIR}" && pwd)
top=$(cd "$(dirname "$0")/.." && pwd)
version=$(sed -n 's/^  VERSION \([0-9.]*\)$/\1/p' "$top/CMakeLists.txt" | head -n 1)
(cd "$dir" && sha256sum --check --strict SHA256SUMS)

# ARCH: the machine readelf names, the byte order, and what runs it.
declare -A machine=(
  [amd64]="Advanced Micro Devices X86-64" [arm64]="AArch64" [armhf]="ARM"
  [i386]="Intel 80386" [ppc64el]="PowerPC64" [s390x]="IBM S/390" [riscv64]="RISC-V")
declare -A order=(
  [amd64]=little [arm64]=little [armhf]=little [i386]=little [ppc64el]=little [s390x]=big
  [riscv64]=little)
declare -A runner=(
  [amd64]="" [arm64]=qemu-aarch64 [armhf]=qemu-arm [i386]=qemu-i386 [ppc64el]=qemu-ppc64le
  [s390x]=qemu-s390x [riscv64]=qemu-riscv64)
files='bin/blinkfetch
share/bash-completion/completions/blinkfetch
share/doc/blinkfetch/README.md
share/fish/vendor_completions.d/blinkfetch.fish
share/licenses/blinkfetch/LICENSE
share/man/man1/blinkfetch.1.gz
share/zsh/site-functions/_blinkfetch'

count=0
while read -r _ name; do
  arch=${name#blinkfetch-"$version"-linux-}
  arch=${arch%.tar.gz}
  [ -n "${machine[$arch]:-}" ] || { echo "$name: no such architecture" >&2; exit 1; }
  prefix=$(mktemp -d)
  tar -xzf "$dir/$name" -C "$prefix"
  listed=$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)
  if [ "$listed" != "$files" ]; then
    printf '%s holds:\n%s\nwant:\n%s\n' "$name" "$listed" "$files" >&2
    exit 1
  fi
  header=$(readelf -h "$prefix/bin/blinkfetch")
  grep -q "Machine: *${machine[$arch]}\$" <<<"$header" ||
    { echo "$name: the program is for $(grep Machine: <<<"$header")" >&2; exit 1; }
  grep -q "Data:.*${order[$arch]} endian" <<<"$header" ||
    { echo "$name: the program is not ${order[$arch]}-endian" >&2; exit 1; }
  # Static: it runs under qemu-user without the target's libraries.
  readelf -l "$prefix/bin/blinkfetch" | grep -q 'Requesting program interpreter' &&
    { echo "$name: the program is not static" >&2; exit 1; }
  shown=$(${runner[$arch]} "$prefix/bin/blinkfetch" --version)
  [ "$shown" = "blinkfetch $version" ] || { echo "$name: --version says '$shown'" >&2; exit 1; }
  echo "$name: ${machine[$arch]}, ${order[$arch]}-endian, static, '$shown'"
  rm -rf "$prefix"
  count=$((count + 1))
done <"$dir/SHA256SUMS"
echo "$count archives checked"
