// SPDX-License-Identifier: MIT
// Number texts through the conversion, the two-decimal formatting, and the
// uptime parsing and formatting.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "probes/number.h"
#include "probes/probes.h"

namespace {

// Accepts an optional minus, one or more digits, a point and exactly two digits: "-0.00" passes,
// "1.5" and "inf" do not. The size test must come before the indexing, which it keeps inside the
// text.
bool IsFixed2(const std::string& text) {
  std::size_t i = text.starts_with("-") ? 1 : 0;
  std::size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    ++i;
    ++digits;
  }
  return digits > 0 && text.size() == i + 3 && text[i] == '.' && text[i + 1] >= '0' &&
         text[i + 1] <= '9' && text[i + 2] >= '0' && text[i + 2] <= '9';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  if (std::optional<double> parsed = blinkfetch::ParseNumber(text)) {
    double value = *parsed;
    if (std::isfinite(value)) {
      std::string formatted = blinkfetch::FormatFixed2(value);
      // The sign is compared by its bit, so -0.001 has to come out as "-0.00" with its minus kept.
      if (!IsFixed2(formatted) || formatted.starts_with("-") != std::signbit(value)) {
        std::abort();
      }
      // Within half a hundredth, plus the 17-digit reduction.
      double back = std::strtod(formatted.c_str(), nullptr);
      if (std::fabs(back - value) > 0.005 + std::fabs(value) * 1e-15) {
        std::abort();
      }
    }
  }
  if (auto milliseconds = blinkfetch::ParseUptime(text)) {
    std::string uptime = blinkfetch::FormatUptime(*milliseconds);
    // The marker is 7 characters and the clock 8, hence the 15: in "3 days, 04:05:06" it is found
    // at 1 and the size is 16. The two hour digits compare as text, "23" before "24".
    std::size_t clock = uptime.find(" days, ");
    if (clock == std::string::npos || uptime.size() != clock + 15 ||
        uptime.compare(clock + 7, 2, "24") >= 0) {
      std::abort();  // the clock must read 00:00:00 to 23:59:59
    }
  }
  return 0;
}
