#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The release step for Arch: copies the source tarball and a PKGBUILD with
# the tarball's SHA-256 filled in into a folder, ready for makepkg there.
#   packaging/arch/release.sh TARBALL OUTPUT_DIR
set -euo pipefail

tarball=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
name=$(basename "$tarball")
version=${name#blinkfetch-}
version=${version%.tar.gz}
pkgver=$(sed -n 's/^pkgver=//p' "$here/PKGBUILD")
if [ "$version" != "$pkgver" ]; then
  echo "the tarball is version $version, the PKGBUILD says $pkgver" >&2
  exit 1
fi
mkdir -p "$out"
cp "$tarball" "$out/"
sum=$(sha256sum "$tarball" | cut -d' ' -f1)
sed "s/^sha256sums=.*/sha256sums=('$sum')/" "$here/PKGBUILD" >"$out/PKGBUILD"
echo "wrote $out/PKGBUILD for $name (sha256 $sum)"
