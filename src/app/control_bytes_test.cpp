// SPDX-License-Identifier: MIT
#include "app/control_bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace blinkfetch {
namespace {

std::string Nuls(std::size_t count) { return std::string(count, '\0'); }

TEST(NeutralizeControls, Cases) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain text", "plain text"},
      {"\x1b]0;pwned\x07", "?]0;pwned?"},
      {"a\tb\nc\rd\x7f", "a?b?c?d?"},
      {"\x01\x1f", "??"},
      {Nuls(3), Nuls(3)},
      {"\xC2\x9B"
       "2J",
       "??2J"},  // C1 control sequence introducer
      {"\xC2\x80\xC2\x9F", "????"},
      {"\xC2\xA0\xC2\xA9", "\xC2\xA0\xC2\xA9"},  // printable Latin-1 range stays
      {"caf\xC3\xA9 \xE2\x96\x84", "caf\xC3\xA9 \xE2\x96\x84"},
      {"\xC2", "\xC2"},
      // Raw C1 bytes outside a UTF-8 sequence, which 8-bit terminals obey:
      // 0x9B is CSI.
      {"\x9B"
       "2J",
       "?2J"},
      {"a\x85\x80\x9F", "a???"},
      {"\xC0\x9B", "\xC0?"},            // C0 never leads a sequence
      {"\xE0\x80\x80", "\xE0??"},       // overlong form
      {"\xED\xA0\x80", "\xED\xA0?"},    // a surrogate
      {"\xF4\x90\x80\x80", "\xF4???"},  // beyond U+10FFFF
      // Overlong forms and a lead byte beyond U+10FFFF: no byte of these is
      // part of a character, so every one from 0x80 to 0x9F goes.
      {"\xC1\x9B", "\xC1?"},
      {"\xE0\x9F\x9B", "\xE0??"},
      {"\xF0\x8F\x9B\x80", "\xF0???"},
      {"\xF5\x9B\x80\x80", "\xF5???"},
      {"\xE2\x9B", "\xE2?"},  // cut short
      {"\xE2\x9Bx", "\xE2?x"},
      {"\xA0\xFF\xFE", "\xA0\xFF\xFE"},  // stray bytes that no terminal obeys stay
      // Well-formed sequences whose continuation bytes lie in 0x80 to 0x9F
      // pass unchanged.
      {"\xE2\x80\x94", "\xE2\x80\x94"},          // U+2014 em dash
      {"\xE2\x9B\x84", "\xE2\x9B\x84"},          // U+26C4 snowman
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // U+1F600
      {"\xC3\x80\xC3\x9F", "\xC3\x80\xC3\x9F"},  // U+00C0, U+00DF
      {"\xED\x9F\xBF", "\xED\x9F\xBF"},          // U+D7FF
      {"\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},  // U+10FFFF
      {"\xEF\x84\x89", "\xEF\x84\x89"},          // U+F109, an icon
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(NeutralizeControls(text), expected) << ::testing::PrintToString(text);
  }
}

TEST(Utf8SequenceLength, WellFormedSequencesOnly) {
  const std::pair<std::string, std::size_t> cases[] = {
      {"", 0},
      {"a", 0},
      {"\xC3\xA9", 2},
      {"\xC3", 0},
      {"\xC1\xBF", 0},  // overlong
      {"\xE2\x96\x84", 3},
      {"\xE2\x96", 0},
      {"\xED\xA0\x80", 0},  // surrogate
      {"\xF0\x9F\x98\x80x", 4},
      {"\xF4\x90\x80\x80", 0},  // beyond U+10FFFF
      {"\x80", 0},
  };
  for (const auto& [text, length] : cases) {
    EXPECT_EQ(Utf8SequenceLength(text), length) << ::testing::PrintToString(text);
  }
}

}  // namespace
}  // namespace blinkfetch
