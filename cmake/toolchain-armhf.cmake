# SPDX-License-Identifier: MIT
# Debian armhf: g++-arm-linux-gnueabihf, run under qemu-arm.
set(BLINKFETCH_TRIPLE arm-linux-gnueabihf)
set(BLINKFETCH_QEMU qemu-arm)
set(CMAKE_SYSTEM_PROCESSOR arm)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
