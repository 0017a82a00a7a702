#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds every artefact of a release from this source tree into OUT: the
# program, the .deb, the source tarball, the release archives with their
# SHA256SUMS, the RPM and its source RPM, and the Arch package; then lists
# their SHA-256 in OUT/ARTEFACTS.sha256. Every one is a function of the
# source and SOURCE_DATE_EPOCH (by default the last commit's time).
#   scripts/build-artefacts.sh BUILD_DIR OUT
# rpmbuild and makepkg record the folder they build in, as their own
# rebuilders expect; they build in fixed folders under TMPDIR, one build at a
# time. makepkg runs as the user "builder", made when missing.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: scripts/build-artefacts.sh BUILD_DIR OUT}
out=${2:?usage: scripts/build-artefacts.sh BUILD_DIR OUT}
mkdir -p "$out"
out=$(cd "$out" && pwd)
SOURCE_DATE_EPOCH=$(sh "$top/scripts/source-date-epoch.sh" "$top")
export SOURCE_DATE_EPOCH
echo "SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH"
packager="Maintainer not set <maintainer-not-set@blinkfetch.invalid>"
packager_umask=$(umask)

cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
cp "$build/blinkfetch" "$out/blinkfetch-linux-amd64"
rm -f "$build"/blinkfetch_*.deb
cmake --build "$build" --target deb >/dev/null
cp "$build"/blinkfetch_*.deb "$out/"
cmake --build "$build" --target dist >/dev/null
tarball=$(ls "$build"/blinkfetch-*.tar.gz)
cp "$tarball" "$out/"
"$top/scripts/release-archives.sh" "$out/archives" >/dev/null

# The RPM, from the source release, in a fixed top folder. The source RPM
# records its files' modes as they are on disk, so rpmbuild runs under
# umask 022, as dpkg-buildpackage runs every Debian build.
rpm_top=${TMPDIR:-/tmp}/blinkfetch-rpmbuild
rm -rf "$rpm_top"
mkdir -p "$rpm_top/SOURCES"
install -m 644 "$tarball" "$rpm_top/SOURCES/"
umask 022 && rpmbuild -ta --nodeps --nocheck --define "_topdir $rpm_top" --define "packager $packager" \
  "$rpm_top/SOURCES/$(basename "$tarball")" >"$rpm_top.log" 2>&1 ||
  { tail -n 40 "$rpm_top.log" >&2; exit 1; }
umask "$packager_umask"
cp "$rpm_top"/RPMS/*/*.rpm "$rpm_top"/SRPMS/*.rpm "$out/"

# The Arch package, built by makepkg as an unprivileged user.
arch_dir=${TMPDIR:-/tmp}/blinkfetch-makepkg
rm -rf "$arch_dir"
"$top/packaging/arch/release.sh" "$tarball" "$arch_dir" >/dev/null
if [ "$(id -u)" = 0 ]; then
  id builder >/dev/null 2>&1 || useradd --create-home builder
  chown -R builder "$arch_dir"
  mkdir -p /var/lib/pacman
  su builder -c "cd '$arch_dir' && SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH CMAKE_BUILD_PARALLEL_LEVEL=$(nproc) makepkg --nodeps --nocheck --noconfirm" \
    >"$arch_dir.log" 2>&1 || { tail -n 40 "$arch_dir.log" >&2; exit 1; }
else
  (cd "$arch_dir" && umask 022 && CMAKE_BUILD_PARALLEL_LEVEL=$(nproc) makepkg --nodeps --nocheck --noconfirm) >"$arch_dir.log" 2>&1 ||
    { tail -n 40 "$arch_dir.log" >&2; exit 1; }
fi
cp "$arch_dir"/blinkfetch-*.pkg.tar.* "$out/"

(cd "$out" && find . -type f ! -name ARTEFACTS.sha256 | sed 's|^\./||' | sort |
  xargs sha256sum >ARTEFACTS.sha256)
cat "$out/ARTEFACTS.sha256"
