// SPDX-License-Identifier: MIT
#include <time.h>

#include <cstdint>

#include "common/decimal.h"
#include "probes/file_access.h"
#include "probes/probes.h"

namespace blinkfetch {
namespace {

// /proc/uptime is the time since boot, and what container runtimes
// virtualise, so a container shows its own uptime.
constexpr const char* kUptimePath = "/proc/uptime";
constexpr std::uint64_t kDayMs = 86400000;

std::uint64_t BootClockMs() {
  timespec now{};
  if (::clock_gettime(CLOCK_BOOTTIME, &now) != 0) {
    return 0;
  }
  return static_cast<std::uint64_t>(now.tv_sec) * 1000 +
         static_cast<std::uint64_t>(now.tv_nsec) / 1000000;
}

}  // namespace

std::optional<std::uint64_t> ParseUptime(std::string_view text) {
  constexpr std::uint64_t kMaxSeconds = UINT64_MAX / 1000 - 1;
  std::size_t i = 0;
  std::uint64_t seconds = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    if (seconds > (kMaxSeconds - 9) / 10) {
      return std::nullopt;
    }
    seconds = seconds * 10 + static_cast<std::uint64_t>(text[i] - '0');
    ++i;
  }
  if (i == 0) {
    return std::nullopt;
  }
  std::uint64_t milliseconds = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    std::size_t first = i;
    std::uint64_t scale = 100;
    // Digits past the third are below a millisecond and are dropped.
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      milliseconds += scale * static_cast<std::uint64_t>(text[i] - '0');
      scale /= 10;
      ++i;
    }
    if (i == first) {
      return std::nullopt;
    }
  }
  if (i < text.size() && text[i] != ' ') {
    return std::nullopt;
  }
  return seconds * 1000 + milliseconds;
}

std::string FormatUptime(std::uint64_t milliseconds) {
  // In integers, exact on every machine and at every count: a day count
  // through floating point lands below a whole day on i386's x87, which
  // keeps the product in 80 bits, and then shows one day less at 00:00:00.
  // Seconds are truncated, never rounded up.
  auto days = static_cast<std::int64_t>(milliseconds / kDayMs);
  std::uint64_t ms_of_day = milliseconds % kDayMs;
  auto hours = static_cast<std::int64_t>(ms_of_day / 3600000);
  auto minutes = static_cast<std::int64_t>(ms_of_day / 60000 % 60);
  auto seconds = static_cast<std::int64_t>(ms_of_day / 1000 % 60);

  std::string text;
  AppendDecimal(text, days);
  text.append(" days, ");
  AppendDecimal(text, hours, 2);
  text.push_back(':');
  AppendDecimal(text, minutes, 2);
  text.push_back(':');
  AppendDecimal(text, seconds, 2);
  return text;
}

std::string ReadUptimeFrom(const char* path) {
  // The boot clock serves when the file cannot be read or does not parse.
  Outcome<std::string> line = ReadFirstLine(path);
  std::optional<std::uint64_t> milliseconds;
  if (line) {
    milliseconds = ParseUptime(*line);
  }
  return FormatUptime(milliseconds ? *milliseconds : BootClockMs());
}

std::string ReadUptime() { return ReadUptimeFrom(kUptimePath); }

}  // namespace blinkfetch
