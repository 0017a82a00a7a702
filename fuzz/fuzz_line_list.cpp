// SPDX-License-Identifier: MIT
// Raw file bytes through the byte-order-mark handling and line splitting,
// checked against a plain byte-by-byte split of the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/failures.h"
#include "plain_split.h"
#include "probes/line_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using blinkfetch::LineList;
  LineList list = LineList::FromBytes(std::string(reinterpret_cast<const char*>(data), size));
  std::vector<std::string_view> expected = blinkfetch::testing::PlainSplit(list.Text());
  if (list.Count() != expected.size()) {
    std::abort();
  }
  for (std::size_t i = 0; i < list.Count(); ++i) {
    if (list.Line(i) != expected[i]) {
      std::abort();
    }
  }
  // Decoding UTF-16 grows the bytes by at most three times: two bytes become
  // at most three (U+0800 and up, or U+FFFD), and an odd last byte becomes
  // the three of U+FFFD. Plain bytes never grow.
  if (list.Text().size() > 3 * size) {
    std::abort();
  }
  try {
    (void)list.Line(list.Count());
    std::abort();
  } catch (const blinkfetch::LineIndexFailure&) {
  }
  return 0;
}
