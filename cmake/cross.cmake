# SPDX-License-Identifier: MIT
# Cross builds with Debian's cross compilers (g++-TRIPLE), whose programs
# and tests run under qemu-user. A target's toolchain file sets
# BLINKFETCH_TRIPLE, BLINKFETCH_QEMU and CMAKE_SYSTEM_PROCESSOR, then
# includes this one:
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-arm64.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${BLINKFETCH_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${BLINKFETCH_TRIPLE}-g++)
# The target's headers and libraries are in /usr/TRIPLE; programs that run
# during the build (python3, git, gzip) are the host's.
set(CMAKE_FIND_ROOT_PATH /usr/${BLINKFETCH_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Runs the target's programs: the tests, their discovery and the end-to-end
# cases. -L finds the target's dynamic loader and libraries for the tests;
# the program itself is static.
set(CMAKE_CROSSCOMPILING_EMULATOR ${BLINKFETCH_QEMU} -L /usr/${BLINKFETCH_TRIPLE})
