// SPDX-License-Identifier: MIT
#include "app/control_bytes.h"

namespace blinkfetch {

std::size_t Utf8SequenceLength(std::string_view text) {
  if (text.empty()) {
    return 0;
  }
  auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  auto lead = at(0);
  std::size_t length = 0;
  unsigned char low = 0x80;  // bounds of the second byte
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
    high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    low = lead == 0xF0 ? 0x90 : 0x80;
    high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  if (text.size() < length || at(1) < low || at(1) > high) {
    return 0;
  }
  for (std::size_t i = 2; i < length; ++i) {
    if (at(i) < 0x80 || at(i) > 0xBF) {
      return 0;
    }
  }
  return length;
}

std::string NeutralizeControls(std::string_view text) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size();) {
    auto byte = static_cast<unsigned char>(out[i]);
    if ((byte >= 0x01 && byte <= 0x1F) || byte == 0x7F) {
      out[i++] = '?';
      continue;
    }
    if (byte < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = Utf8SequenceLength(std::string_view(out).substr(i));
    if (length == 2 && byte == 0xC2 && static_cast<unsigned char>(out[i + 1]) <= 0x9F) {
      // U+0080 to U+009F: the C1 controls as UTF-8 terminals read them.
      out[i] = '?';
      out[i + 1] = '?';
    } else if (length == 0 && byte >= 0x80 && byte <= 0x9F) {
      // A raw C1 control, as a terminal in an 8-bit mode reads it: CSI
      // (0x9B) alone can clear the screen.
      out[i] = '?';
    }
    i += length == 0 ? 1 : length;
  }
  return out;
}

}  // namespace blinkfetch
