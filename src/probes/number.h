// SPDX-License-Identifier: MIT
// Decimal numbers: reading them from text and writing them with two
// decimals.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace blinkfetch {

// The value of a decimal number. Bytes 0 to 32 are trimmed from both ends
// first; the rest must be at most 255 bytes and be, in full: an optional
// sign, then either digits with an optional fraction ("12", "12.5", but not
// "1." or ".5") and an optional exponent ("e" or "E", an optional sign,
// digits), or the word Inf or Nan in any letter case. A value beyond the
// range of a double is infinite. Nothing for any other text.
std::optional<double> ParseNumber(std::string_view text);

// value in fixed notation with two decimals, rounded half away from zero after
// reduction to 17 significant digits; "-" whenever the sign bit is set.
std::string FormatFixed2(double value);

}  // namespace blinkfetch
