#!/bin/sh
# SPDX-License-Identifier: MIT
# Installs, on Debian or Ubuntu, the packages that building (run) or testing
# (test) needs, and only those that are missing; with sudo unless root.
#   sh scripts/install-packages.sh run|test
set -eu

run_packages="cmake g++ make"
test_packages="$run_packages libgtest-dev python3 bubblewrap tmux groff-base strace less unicode-data"
case ${1:-} in
  run) wanted=$run_packages ;;
  test) wanted=$test_packages ;;
  *) echo "usage: sh scripts/install-packages.sh run|test" >&2; exit 2 ;;
esac

if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "not a Debian system: install by hand what these name: $wanted" >&2
  exit 0
fi
missing=
for package in $wanted; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $package"
  fi
done
[ -n "$missing" ] || exit 0

if [ "$(id -u)" = 0 ]; then
  as_root=
elif command -v sudo >/dev/null 2>&1; then
  as_root=sudo
else
  echo "missing:$missing; install them as root (sudo is not available)" >&2
  exit 1
fi
echo "installing:$missing"
$as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
# shellcheck disable=SC2086
$as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
