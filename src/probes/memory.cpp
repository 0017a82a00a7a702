// SPDX-License-Identifier: MIT
#include <cmath>

#include "common/failures.h"
#include "probes/probes.h"

namespace blinkfetch {
namespace {

constexpr const char* kMeminfoPath = "/proc/meminfo";
constexpr float kKibToGib = 9.5367431640625e-07f;  // 2^-20

// The fields are found by key, never by line position: kernels add lines
// (KReclaimable since 4.20, Zswap and Zswapped with zswap) ahead of
// SReclaimable.
constexpr std::string_view kTotalKey = "MemTotal:";
constexpr std::string_view kSubtractedKeys[] = {"MemFree:", "Buffers:", "Cached:", "SReclaimable:"};

// The number of kibibytes on the first line that starts with key. Throws
// NumberFormatFailure when there is no such line or no number on it.
double FieldValue(const LineList& meminfo, std::string_view key) {
  for (std::size_t i = 0; i < meminfo.Count(); ++i) {
    std::string_view line = meminfo.Line(i);
    if (line.starts_with(key)) {
      return ParseNumber(TextBetween(line, key, "kB"));
    }
  }
  throw NumberFormatFailure("No " + std::string(key) + " line");
}

// Rounds to single precision as the hardware does, overflowing to infinity
// (a plain conversion of an out-of-range value is undefined in C++).
float ToSingle(double value) {
  // Half-way between the largest float and 2^128: from here on, round to
  // nearest gives infinity.
  constexpr double kOverflow = 0x1.ffffffp127;
  if (std::fabs(value) >= kOverflow) {
    return value > 0 ? HUGE_VALF : -HUGE_VALF;
  }
  return static_cast<float>(value);
}

}  // namespace

std::string FormatMemory(const LineList& meminfo) {
  try {
    float total = ToSingle(FieldValue(meminfo, kTotalKey));
    // Total and used are single precision; the subtraction runs in double.
    double used_exact = total;
    for (std::string_view key : kSubtractedKeys) {
      used_exact -= FieldValue(meminfo, key);
    }
    float used = ToSingle(used_exact);
    float used_gib = used * kKibToGib;
    float total_gib = total * kKibToGib;
    if (!std::isfinite(used_gib) || !std::isfinite(total_gib)) {
      return "Unknown";
    }
    return FormatFixed2(used_gib) + "GB / " + FormatFixed2(total_gib) + "GB";
  } catch (const NumberFormatFailure&) {
    return "Unknown";
  }
}

std::string ReadMemoryFrom(const char* path) {
  try {
    return FormatMemory(LineList::Load(path));
  } catch (const OpenFailure&) {
    return "Unknown";
  }
}

std::string ReadMemory() { return ReadMemoryFrom(kMeminfoPath); }

}  // namespace blinkfetch
