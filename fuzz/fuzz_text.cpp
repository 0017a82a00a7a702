// SPDX-License-Identifier: MIT
// TextBetween and StripAll on a text and markers cut from the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "probes/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) {
    return 0;
  }
  // First byte: length of the start marker; second: of the end marker.
  std::string_view input(reinterpret_cast<const char*>(data) + 2, size - 2);
  std::size_t start_length = data[0] % 8;
  std::size_t end_length = data[1] % 8;
  if (start_length + end_length > input.size()) {
    return 0;
  }
  std::string_view start = input.substr(0, start_length);
  std::string_view end = input.substr(start_length, end_length);
  std::string_view text = input.substr(start_length + end_length);

  std::string between = blinkfetch::TextBetween(text, start, end);
  if (!between.empty() && text.find(between) == std::string_view::npos) {
    std::abort();  // not a piece of the text
  }
  std::string stripped = blinkfetch::StripAll(text, start);
  if (!start.empty() && stripped.find(start) != std::string::npos) {
    std::abort();  // the pattern still occurs
  }
  if (stripped.size() > text.size()) {
    std::abort();
  }
  return 0;
}
