# SPDX-License-Identifier: MIT
# Debian riscv64: g++-riscv64-linux-gnu, run under qemu-riscv64.
set(BLINKFETCH_TRIPLE riscv64-linux-gnu)
set(BLINKFETCH_QEMU qemu-riscv64)
set(CMAKE_SYSTEM_PROCESSOR riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
