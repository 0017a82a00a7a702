// SPDX-License-Identifier: MIT
// Plain decimal writing of integers, without locale or stdio.
#pragma once

#include <cstdint>
#include <string>

namespace blinkfetch {

// Appends value in decimal, at least min_digits digits (zero padded), with a
// leading '-' when negative.
inline void AppendDecimal(std::string& out, std::int64_t value, int min_digits = 1) {
  char digits[20];
  int count = 0;
  // Work on the magnitude as unsigned so that INT64_MIN is safe.
  std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) {
    out.push_back('-');
  }
  for (int i = count; i < min_digits; ++i) {
    out.push_back('0');
  }
  while (count > 0) {
    out.push_back(digits[--count]);
  }
}

}  // namespace blinkfetch
