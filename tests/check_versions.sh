#!/bin/sh
# SPDX-License-Identifier: MIT
# Every package names the version the build has: the Arch PKGBUILD, the RPM
# build file and the manual page, against CMake's.
#   check_versions.sh TOP VERSION
top=$1
version=$2
status=0
check() {
  if [ "$2" != "$version" ]; then
    echo "$1 says version '$2', the build is $version"
    status=1
  fi
}
check packaging/arch/PKGBUILD "$(sed -n 's/^pkgver=//p' "$top/packaging/arch/PKGBUILD")"
check packaging/rpm/blinkfetch.spec \
  "$(sed -n 's/^Version:[[:space:]]*//p' "$top/packaging/rpm/blinkfetch.spec")"
check "the first %changelog entry of packaging/rpm/blinkfetch.spec" \
  "$(sed -n '/^%changelog/,$ s/^\* .* - \([0-9.]*\)-[0-9]*$/\1/p' "$top/packaging/rpm/blinkfetch.spec" | head -n 1)"
check man/blinkfetch.1 \
  "$(sed -n 's/^\.TH BLINKFETCH 1 .* "blinkfetch \([^"]*\)".*/\1/p' "$top/man/blinkfetch.1")"
[ "$status" = 0 ] && echo "all say $version"
exit "$status"
