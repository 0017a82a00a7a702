// SPDX-License-Identifier: MIT
// Raw file bytes through the byte-order-mark handling and line splitting.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/failures.h"
#include "probes/line_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using blinkfetch::LineList;
  LineList list = LineList::FromBytes(std::string(reinterpret_cast<const char*>(data), size));
  std::size_t total = 0;
  for (std::size_t i = 0; i < list.Count(); ++i) {
    std::string_view line = list.Line(i);
    if (line.find_first_of("\r\n") != std::string_view::npos) {
      std::abort();  // a line end left inside a line
    }
    total += line.size();
  }
  // Decoding UTF-16 grows the bytes by at most three times: two bytes become
  // at most three (U+0800 and up, or U+FFFD), and an odd last byte becomes
  // the three of U+FFFD. Plain bytes never grow.
  if (total > 3 * size) {
    std::abort();
  }
  try {
    list.Line(list.Count());
    std::abort();
  } catch (const blinkfetch::LineIndexFailure&) {
  }
  return 0;
}
