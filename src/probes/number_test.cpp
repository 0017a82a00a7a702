// SPDX-License-Identifier: MIT
#include "probes/number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace blinkfetch {
namespace {

TEST(ParseNumber, AcceptedTexts) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::pair<std::string, double> cases[] = {
      {"24680668", 24680668.0},
      {"  17476 ", 17476.0},
      {"\t\n5\r", 5.0},
      {std::string("\0 7 \0", 5), 7.0},
      {"+12", 12.0},
      {"-12", -12.0},
      {"1.5", 1.5},
      {"1e3", 1000.0},
      {"1.25E-2", 0.0125},
      {"2e+2", 200.0},
      {"007", 7.0},
      {"1e400", inf},
      {"-1e400", -inf},
      {"1e-400", 0.0},
      {"Inf", inf},
      {"INF", inf},
      {"-inf", -inf},
  };
  for (const auto& [text, value] : cases) {
    std::optional<double> parsed = ParseNumber(text);
    ASSERT_TRUE(parsed.has_value()) << ::testing::PrintToString(text);
    EXPECT_EQ(*parsed, value) << ::testing::PrintToString(text);
  }
  EXPECT_TRUE(std::isnan(*ParseNumber("Nan")));
  EXPECT_TRUE(std::isnan(*ParseNumber("nAN")));
}

TEST(ParseNumber, RejectedTexts) {
  const std::string rejected[] = {
      "",
      " ",
      "+",
      "-",
      "1,5",
      "1,000",
      "12 kB",
      "12k",
      "0x10",
      "1.",
      ".5",
      "1e",
      "1e+",
      "e5",
      "1 2",
      "Infinity",
      "NaN(1)",
      "--1",
      "١٢",
      "1.2.3",
      "in",
      "nanx",
      std::string(256, '1'),
  };
  for (const auto& text : rejected) {
    EXPECT_FALSE(ParseNumber(text).has_value()) << ::testing::PrintToString(text);
  }
  // The limit is on the number itself, not on the blanks around it.
  EXPECT_EQ(*ParseNumber(std::string(254, '0') + "1"), 1.0);
  EXPECT_EQ(*ParseNumber(std::string(300, ' ') + "1 "), 1.0);
}

TEST(FormatFixed2, RoundsHalfAwayFromZero) {
  const std::pair<double, const char*> cases[] = {
      {0.0, "0.00"},
      {-0.0, "-0.00"},
      {-0.001, "-0.00"},
      {1.0, "1.00"},
      {2.125, "2.13"},
      {-2.125, "-2.13"},
      {2.375, "2.38"},
      {0.005, "0.01"},  // just above the tie in binary
      {0.125, "0.13"},
      {0.0049, "0.00"},
      {0.0051, "0.01"},
      {2.12, "2.12"},
      {9.995, "9.99"},  // just below the tie in binary
      {9.999, "10.00"},
      {99.996, "100.00"},
      {3.54, "3.54"},
      {15.5625, "15.56"},
      {1000.0, "1000.00"},
      {1e6, "1000000.00"},
      {16777216.0, "16777216.00"},
      // Beyond 17 significant digits the value is reduced first.
      {1e20, "100000000000000000000.00"},
      {static_cast<double>(3.4028234663852886e38f), "340282346638528860000000000000000000000.00"},
      {12345678901234567890.0, "12345678901234567000.00"},
  };
  for (auto [value, text] : cases) {
    EXPECT_EQ(FormatFixed2(value), text) << value;
  }
}

TEST(FormatFixed2, AgreesWithExactTiesOfEveryEighth) {
  // Every multiple of 1/8 is exact in binary, so x.125, x.375, x.625 and
  // x.875 are true ties and must all round up in magnitude.
  for (int eighths = 0; eighths < 8000; ++eighths) {
    double value = eighths / 8.0;
    long hundredths = (eighths * 100 + 4) / 8;  // half away from zero
    std::string expected = std::to_string(hundredths / 100) + "." +
                           (hundredths % 100 < 10 ? "0" : "") + std::to_string(hundredths % 100);
    ASSERT_EQ(FormatFixed2(value), expected) << value;
    ASSERT_EQ(FormatFixed2(-value), "-" + expected) << -value;
  }
}

}  // namespace
}  // namespace blinkfetch
