// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "probes/probes.h"
#include "test_support.h"

namespace blinkfetch {
namespace {

constexpr std::uint64_t kDay = 86400000;

TEST(FormatUptime, Cases) {
  const std::pair<std::uint64_t, const char*> cases[] = {
      {0, "0 days, 00:00:00"},
      {999, "0 days, 00:00:00"},
      {kDay + 3661000, "1 days, 01:01:01"},
      {kDay - 1, "0 days, 23:59:59"},
      {86399990, "0 days, 23:59:59"},
      {kDay, "1 days, 00:00:00"},
      {3 * kDay + 4 * 3600000 + 5 * 60000 + 6000, "3 days, 04:05:06"},
      {276306450, "3 days, 04:45:06"},
      {99999 * kDay + kDay - 1000, "99999 days, 23:59:59"},
      {100000 * kDay, "100000 days, 00:00:00"},
      {UINT64_MAX, "213503982334 days, 14:25:51"},
  };
  for (auto [milliseconds, text] : cases) {
    EXPECT_EQ(FormatUptime(milliseconds), text) << milliseconds;
  }
}

// At every day boundary, a millisecond before it and after it: whole days
// and a clock that runs from 00:00:00 to 23:59:59, never 24:00:00 and never
// a day short, on every machine (floating point once lost a day on i386).
TEST(FormatUptime, EveryDayBoundary) {
  auto text = [](std::uint64_t days, const char* clock) {
    return std::to_string(days) + " days, " + clock;
  };
  std::vector<std::uint64_t> days;
  for (std::uint64_t day = 1; day <= 200000; ++day) {
    days.push_back(day);
  }
  // Where a day count through a double strays by more than a millisecond,
  // and the last whole day a count holds.
  for (std::uint64_t day : {std::uint64_t{26000000}, std::uint64_t{26000001},
                            std::uint64_t{1} << 31, std::uint64_t{1} << 37, UINT64_MAX / kDay}) {
    days.push_back(day);
  }
  for (std::uint64_t day : days) {
    ASSERT_EQ(FormatUptime(day * kDay), text(day, "00:00:00"));
    ASSERT_EQ(FormatUptime(day * kDay - 1), text(day - 1, "23:59:59"));
    ASSERT_EQ(FormatUptime(day * kDay + 1), text(day, "00:00:00"));
  }
  EXPECT_EQ(FormatUptime(UINT64_MAX), "213503982334 days, 14:25:51");
}

TEST(ParseUptime, Cases) {
  const std::pair<std::string, std::optional<std::uint64_t>> cases[] = {
      {"276306.45 1000.00", 276306450},
      {"86399.99 5.00", 86399990},
      {"86400.00 1.00", 86400000},
      {"12", 12000},
      {"0.5", 500},
      {"1.2345", 1234},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {".5", std::nullopt},
      {"5.", std::nullopt},
      {"-5", std::nullopt},
      {"12x", std::nullopt},
      {"99999999999999999999999", std::nullopt},
  };
  for (const auto& [text, milliseconds] : cases) {
    EXPECT_EQ(ParseUptime(text), milliseconds) << text;
  }
}

TEST(ReadUptime, ReadsTheFile) {
  testing::TempDir dir;
  std::string path = dir.Write("uptime", "276306.45 1000.00\n");
  EXPECT_EQ(ReadUptimeFrom(path.c_str()), "3 days, 04:45:06");
}

std::uint64_t BootClockSeconds() {
  timespec now{};
  EXPECT_EQ(::clock_gettime(CLOCK_BOOTTIME, &now), 0);
  return static_cast<std::uint64_t>(now.tv_sec);
}

// The seconds that an uptime text shows.
std::uint64_t ShownSeconds(const std::string& text) {
  unsigned long long days = 0;
  unsigned hours = 0;
  unsigned minutes = 0;
  unsigned seconds = 0;
  EXPECT_EQ(std::sscanf(text.c_str(), "%llu days, %u:%u:%u", &days, &hours, &minutes, &seconds), 4)
      << text;
  return days * 86400 + hours * 3600 + minutes * 60 + seconds;
}

// Without a usable /proc/uptime the row is the boot clock: between what it
// read just before the call and just after, never a zero uptime.
TEST(ReadUptime, FallsBackToTheBootClock) {
  testing::TempDir dir;
  std::string garbage = dir.Write("uptime", "not a number\n");
  for (std::string path : {dir.PathOf("missing"), garbage, dir.Path()}) {
    std::uint64_t before = BootClockSeconds();
    std::string text = ReadUptimeFrom(path.c_str());
    std::uint64_t after = BootClockSeconds();
    EXPECT_GE(ShownSeconds(text), before) << path << ": " << text;
    EXPECT_LE(ShownSeconds(text), after) << path << ": " << text;
  }
}

}  // namespace
}  // namespace blinkfetch
