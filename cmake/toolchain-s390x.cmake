# SPDX-License-Identifier: MIT
# Debian s390x: g++-s390x-linux-gnu, run under qemu-s390x.
set(BLINKFETCH_TRIPLE s390x-linux-gnu)
set(BLINKFETCH_QEMU qemu-s390x)
set(CMAKE_SYSTEM_PROCESSOR s390x)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
