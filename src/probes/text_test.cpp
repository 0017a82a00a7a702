// SPDX-License-Identifier: MIT
#include "probes/text.h"

#include <gtest/gtest.h>

namespace blinkfetch {
namespace {

struct BetweenCase {
  const char* text;
  const char* start;
  const char* end;
  const char* expected;
};

TEST(TextBetween, Cases) {
  const BetweenCase cases[] = {
      {"MemTotal:       24680668 kB", "MemTotal:", "kB", "       24680668 "},
      {"a[x]b", "[", "]", "x"},
      {"[]", "[", "]", ""},
      // A missing start marker starts the value at position length(start).
      {"0123456789 kB", "XYZ:", "kB", "3456789 "},
      {"0123456789 kB", "X", "kB", "0123456789 "},
      // A missing end marker, or one before the start marker's end, gives
      // the empty text.
      {"MemTotal: 5", "MemTotal:", "kB", ""},
      {"kB MemTotal: 5 kB", "MemTotal:", "kB", ""},
      {"abkB", "abk", "kB", ""},
      // Both searches run from the start of the text.
      {"x=1; x=2;", "x=", ";", "1"},
      {"", "a", "b", ""},
      // An empty start marker is never found, and the index counts as 1.
      {"abc", "", "c", "abc"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextBetween(c.text, c.start, c.end), c.expected)
        << c.text << " between " << c.start << " and " << c.end;
  }
}

TEST(StripAll, Cases) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"\"Arch Linux\"", "\"", "Arch Linux"},
      {"a\"b\"\"c", "\"", "abc"},
      {"\"\"\"", "\"", ""},
      {"plain", "\"", "plain"},
      {"", "\"", ""},
      // Longer patterns lose one character per occurrence, leftmost first.
      {"aab", "ab", "b"},
      {"abab", "ab", "bb"},
      {"aaa", "aa", "a"},
      {"text", "", "text"},
  };
  for (auto [text, pattern, expected] : cases) {
    EXPECT_EQ(StripAll(text, pattern), expected) << text << " without " << pattern;
  }
}

TEST(StripAll, LongQuotedRunIsLinear) {
  std::string quotes(10'000'000, '"');
  EXPECT_EQ(StripAll(quotes + "x", "\""), "x");
}

}  // namespace
}  // namespace blinkfetch
