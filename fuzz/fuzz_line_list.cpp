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
#include "probes/line_list.h"

namespace {

// LF, CR and CR LF each end a line; a final line end adds no line.
std::vector<std::string_view> PlainSplit(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t begin = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') {
      continue;
    }
    lines.push_back(text.substr(begin, i - begin));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
    }
    begin = i + 1;
  }
  if (begin < text.size()) {
    lines.push_back(text.substr(begin));
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using blinkfetch::LineList;
  LineList list = LineList::FromBytes(std::string(reinterpret_cast<const char*>(data), size));
  std::vector<std::string_view> expected = PlainSplit(list.Text());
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
