// SPDX-License-Identifier: MIT
#include <cmath>
#include <optional>

#include "probes/number.h"
#include "probes/probes.h"
#include "probes/text.h"

namespace blinkfetch {
namespace {

constexpr const char* kMeminfoPath = "/proc/meminfo";
constexpr float kKibToGib = 9.5367431640625e-07f;  // 2^-20

// The fields are found by key, never by line position: kernels add lines
// (KReclaimable since 4.20, Zswap and Zswapped with zswap) ahead of
// SReclaimable. Only MemTotal and MemFree are in every summary: kernels
// before 2.6.19 and iSH have no SReclaimable, OpenVZ containers no Buffers,
// and Cygwin and MSYS2 none of the other three; a missing one counts as 0,
// as free(1) reads it.
struct Field {
  std::string_view key;
  bool required;
};
constexpr Field kTotal = {"MemTotal:", true};
constexpr Field kFree = {"MemFree:", true};
constexpr Field kCaches[] = {{"Buffers:", false}, {"Cached:", false}, {"SReclaimable:", false}};

// The number of kibibytes on the first line that starts with the field's
// key; 0 for a missing optional field. Nothing when a required field is
// missing or a line present holds no number.
std::optional<double> FieldValue(const LineList& meminfo, const Field& field) {
  for (std::size_t i = 0; i < meminfo.Count(); ++i) {
    std::string_view line = meminfo.Line(i);
    if (line.starts_with(field.key)) {
      return ParseNumber(TextBetween(line, field.key, "kB"));
    }
  }
  if (!field.required) {
    return 0.0;
  }
  return std::nullopt;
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
  std::optional<double> total_kib = FieldValue(meminfo, kTotal);
  if (!total_kib) {
    return "Unknown";
  }
  // Total and used are single precision; the subtraction runs in double.
  // volatile: i386 builds without SSE2 keep floating-point values in the
  // x87's 80-bit registers, where a conversion to float or a double's
  // arithmetic need not round to the type at all; a store to memory rounds
  // it, so that every machine shows amd64's digits.
  volatile float total = ToSingle(*total_kib);
  std::optional<double> free_kib = FieldValue(meminfo, kFree);
  if (!free_kib) {
    return "Unknown";
  }
  volatile double not_free = total - *free_kib;
  volatile double used_exact = not_free;
  for (const Field& field : kCaches) {
    std::optional<double> value = FieldValue(meminfo, field);
    if (!value) {
      return "Unknown";
    }
    used_exact = used_exact - *value;
  }
  // An lxcfs container's summary has its own MemTotal, MemFree and Cached
  // but the host's SReclaimable, so the difference can fall below zero;
  // free(1) then takes used as MemTotal less MemFree, and so does the row.
  if (used_exact < 0) {
    used_exact = not_free;
  }
  volatile float used = ToSingle(used_exact);
  // Multiplying by a power of two is exact: only the two stores round.
  volatile float used_gib = used * kKibToGib;
  volatile float total_gib = total * kKibToGib;
  if (!std::isfinite(used_gib) || !std::isfinite(total_gib)) {
    return "Unknown";
  }
  return FormatFixed2(used_gib) + "GB / " + FormatFixed2(total_gib) + "GB";
}

std::string ReadMemoryFrom(const char* path) {
  Outcome<LineList> meminfo = LineList::Load(path);
  return meminfo ? FormatMemory(*meminfo) : "Unknown";
}

std::string ReadMemory() { return ReadMemoryFrom(kMeminfoPath); }

}  // namespace blinkfetch
