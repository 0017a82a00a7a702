# SPDX-License-Identifier: MIT
# Debian i386: g++-i686-linux-gnu, run under qemu-i386.
set(BLINKFETCH_TRIPLE i686-linux-gnu)
set(BLINKFETCH_QEMU qemu-i386)
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
