// SPDX-License-Identifier: MIT
// The plain reading of lines that the word-at-a-time splitter is checked
// against, by the unit tests and the line-list fuzz target alike.
#pragma once

#include <string_view>
#include <vector>

namespace blinkfetch::testing {

// The lines of text, one byte at a time: LF, CR and CR LF each end a line;
// a final line end adds no line.
inline std::vector<std::string_view> PlainSplit(std::string_view text) {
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

}  // namespace blinkfetch::testing
