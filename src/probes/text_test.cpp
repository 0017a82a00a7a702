// SPDX-License-Identifier: MIT
#include "probes/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>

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

// The fastest of a few runs of body, in seconds.
double FastestRun(const std::function<void()>& body) {
  double fastest = 1e9;
  for (int run = 0; run < 5; ++run) {
    auto start = std::chrono::steady_clock::now();
    body();
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    fastest = std::min(fastest, took.count());
  }
  return fastest;
}

// Stripping a long run of quotes costs about what one pass over it costs
// (a copy that drops them), measured side by side; one deletion at a time
// would be thousands of times more.
TEST(StripAll, LongQuotedRunIsLinear) {
  std::string text = std::string(65536, '"') + "x";
  std::string stripped;
  double strip = FastestRun([&] { stripped = StripAll(text, "\""); });
  EXPECT_EQ(stripped, "x");
  std::string copied;
  double one_pass = FastestRun([&] {
    copied.clear();
    for (char c : text) {
      if (c != '"') {
        copied.push_back(c);
      }
    }
  });
  ASSERT_EQ(copied, "x");
  EXPECT_LT(strip, 50 * one_pass + 1e-4) << strip << " s against " << one_pass << " s";
}

}  // namespace
}  // namespace blinkfetch
