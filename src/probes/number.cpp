// SPDX-License-Identifier: MIT
#include "probes/number.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace blinkfetch {
namespace {

constexpr std::size_t kMaxNumberText = 255;
constexpr std::size_t kSignificantDigits = 17;

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsBlank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lower_word) {
  if (text.size() != lower_word.size()) {
    return false;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
    if (c != lower_word[i]) {
      return false;
    }
  }
  return true;
}

std::size_t SkipDigits(std::string_view text, std::size_t i) {
  while (i < text.size() && IsDigit(text[i])) {
    ++i;
  }
  return i;
}

// sign? digits ("." digits)? ([Ee] sign? digits)?, or sign? Inf/Nan.
bool IsNumberText(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    ++i;
  }
  std::string_view rest = text.substr(i);
  if (EqualsIgnoringCase(rest, "inf") || EqualsIgnoringCase(rest, "nan")) {
    return true;
  }
  std::size_t after = SkipDigits(text, i);
  if (after == i) {
    return false;
  }
  i = after;
  if (i < text.size() && text[i] == '.') {
    after = SkipDigits(text, i + 1);
    if (after == i + 1) {
      return false;
    }
    i = after;
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      ++i;
    }
    after = SkipDigits(text, i);
    if (after == i) {
      return false;
    }
    i = after;
  }
  return i == text.size();
}

// Rounds a digit string (most significant first) to its first keep digits,
// half away from zero, and zeroes the rest. Returns true when the carry ran
// out of the first digit and a '1' was put in front.
bool RoundDigits(std::string& digits, std::size_t keep) {
  if (keep >= digits.size()) {
    return false;
  }
  bool up = digits[keep] >= '5';
  std::fill(digits.begin() + static_cast<std::ptrdiff_t>(keep), digits.end(), '0');
  if (!up) {
    return false;
  }
  for (std::size_t i = keep; i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
  return true;
}

// Multiplies a decimal digit string (least significant first) by factor,
// which is at most 2^30.
void MultiplyDigits(std::string& reversed, std::int64_t factor) {
  std::int64_t carry = 0;
  for (char& digit : reversed) {
    std::int64_t product = (digit - '0') * factor + carry;
    digit = static_cast<char>('0' + product % 10);
    carry = product / 10;
  }
  while (carry > 0) {
    reversed.push_back(static_cast<char>('0' + carry % 10));
    carry /= 10;
  }
}

}  // namespace

std::optional<double> ParseNumber(std::string_view text) {
  std::string_view trimmed = TrimBlanks(text);
  if (trimmed.size() > kMaxNumberText || !IsNumberText(trimmed)) {
    return std::nullopt;
  }
  // The grammar above leaves strtod nothing locale-dependent to interpret
  // but the decimal point, and the program never leaves the "C" locale.
  char buffer[kMaxNumberText + 1];
  std::memcpy(buffer, trimmed.data(), trimmed.size());
  buffer[trimmed.size()] = '\0';
  return std::strtod(buffer, nullptr);
}

std::string FormatFixed2(double value) {
  std::string out;
  if (std::signbit(value)) {
    out.push_back('-');
  }
  double magnitude = std::fabs(value);
  if (!std::isfinite(magnitude)) {
    out.append(std::isnan(magnitude) ? "nan" : "inf");
    return out;
  }
  // Below this nothing, not even the reduction to 17 digits, reaches 0.005.
  if (magnitude < 0.004) {
    out.append("0.00");
    return out;
  }

  // magnitude = mantissa * 2^exponent exactly; its exact decimal expansion is
  // mantissa * 2^exponent, or mantissa * 5^-exponent with -exponent decimals.
  int exponent = 0;
  double fraction = std::frexp(magnitude, &exponent);
  auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  exponent -= 53;
  while ((mantissa & 1) == 0) {
    mantissa >>= 1;
    ++exponent;
  }
  std::string reversed;
  for (std::uint64_t m = mantissa; m != 0; m /= 10) {
    reversed.push_back(static_cast<char>('0' + m % 10));
  }
  // Powers go 30 or 13 at a time: 2^30 and 5^13 keep the products within
  // 64 bits.
  std::size_t decimals = 0;
  while (exponent > 0) {
    int step = std::min(exponent, 30);
    MultiplyDigits(reversed, std::int64_t{1} << step);
    exponent -= step;
  }
  while (exponent < 0) {
    int step = std::min(-exponent, 13);
    std::int64_t power = 1;
    for (int i = 0; i < step; ++i) {
      power *= 5;
    }
    MultiplyDigits(reversed, power);
    decimals += static_cast<std::size_t>(step);
    exponent += step;
  }
  while (reversed.size() <= decimals) {
    reversed.push_back('0');
  }
  std::string digits(reversed.rbegin(), reversed.rend());
  std::size_t integer_digits = digits.size() - decimals;

  std::size_t first = digits.find_first_not_of('0');
  if (first != std::string::npos && RoundDigits(digits, first + kSignificantDigits)) {
    ++integer_digits;
  }
  if (RoundDigits(digits, integer_digits + 2)) {
    ++integer_digits;
  }
  digits.resize(integer_digits + 2, '0');

  std::size_t lead = 0;
  while (lead + 1 < integer_digits && digits[lead] == '0') {
    ++lead;
  }
  out.append(digits, lead, integer_digits - lead);
  out.push_back('.');
  out.append(digits, integer_digits, 2);
  return out;
}

}  // namespace blinkfetch
