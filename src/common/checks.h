// SPDX-License-Identifier: MIT
// Checks of what the code itself promises, on in debug, sanitizer and
// fuzzing builds (BLINKFETCH_CHECKED) and free in a release build.
#pragma once

#include <cstdio>
#include <cstdlib>

// Stops the program with a message naming the broken condition.
#if defined(BLINKFETCH_CHECKED)
#define BLINKFETCH_CHECK(condition)                                                      \
  do {                                                                                   \
    if (!(condition)) [[unlikely]] {                                                     \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (false)
#else
#define BLINKFETCH_CHECK(condition) \
  do {                              \
  } while (false)
#endif
