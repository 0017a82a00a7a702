# SPDX-License-Identifier: MIT
# Debian ppc64el: g++-powerpc64le-linux-gnu, run under qemu-ppc64le.
set(BLINKFETCH_TRIPLE powerpc64le-linux-gnu)
set(BLINKFETCH_QEMU qemu-ppc64le)
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
