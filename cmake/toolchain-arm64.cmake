# SPDX-License-Identifier: MIT
# Debian arm64: g++-aarch64-linux-gnu, run under qemu-aarch64.
set(BLINKFETCH_TRIPLE aarch64-linux-gnu)
set(BLINKFETCH_QEMU qemu-aarch64)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
