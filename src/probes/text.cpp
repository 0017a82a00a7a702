// SPDX-License-Identifier: MIT
#include "probes/text.h"

#include <cstdint>

namespace blinkfetch {
namespace {

// 1-based position of the first occurrence of needle, 0 when there is none.
// An empty needle counts as not found.
std::int64_t Position(std::string_view text, std::string_view needle) {
  if (needle.empty()) {
    return 0;
  }
  std::size_t found = text.find(needle);
  return found == std::string_view::npos ? 0 : static_cast<std::int64_t>(found) + 1;
}

}  // namespace

std::string TextBetween(std::string_view text, std::string_view start_marker,
                        std::string_view end_marker) {
  std::int64_t end = Position(text, end_marker);
  std::int64_t start = Position(text, start_marker);
  std::int64_t index = start + static_cast<std::int64_t>(start_marker.size());
  std::int64_t count = end - index;
  if (count <= 0) {
    return {};
  }
  if (index < 1) {
    index = 1;
  }
  auto offset = static_cast<std::size_t>(index - 1);
  if (offset >= text.size()) {
    return {};
  }
  return std::string(text.substr(offset, static_cast<std::size_t>(count)));
}

std::string StripAll(std::string_view text, std::string_view pattern) {
  std::string result(text);
  if (pattern.empty()) {
    return result;
  }
  if (pattern.size() == 1) {
    // Deleting the first character of each occurrence in turn removes every
    // occurrence of a single character; do it in one pass.
    std::erase(result, pattern[0]);
    return result;
  }
  // An occurrence can only newly appear across the deleted character, so the
  // next search starts pattern.size() - 1 characters before it.
  std::size_t from = 0;
  for (;;) {
    std::size_t found = result.find(pattern, from);
    if (found == std::string::npos) {
      return result;
    }
    result.erase(found, 1);
    from = found >= pattern.size() - 1 ? found - (pattern.size() - 1) : 0;
  }
}

}  // namespace blinkfetch
