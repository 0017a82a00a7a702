// SPDX-License-Identifier: MIT
// The control-byte rule: what of a text read from a file or given on the
// command line may reach the terminal, and the UTF-8 validation it rests on.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace blinkfetch {

// The length of the well-formed UTF-8 sequence of two or more bytes that
// starts text, or 0 when there is none (ASCII, a stray continuation byte, an
// overlong form, a surrogate, a code point beyond U+10FFFF, a cut sequence).
std::size_t Utf8SequenceLength(std::string_view text);

// text with every control byte (0x01 to 0x1F, 0x7F) made "?", every UTF-8
// C1 control (C2 80 to C2 9F) made "??", and every byte 0x80 to 0x9F outside
// a well-formed UTF-8 sequence made "?", so that a value read from a file
// cannot command a terminal, UTF-8 or 8-bit. Valid UTF-8 otherwise passes
// unchanged; lengths and positions stay as they were.
std::string NeutralizeControls(std::string_view text);

}  // namespace blinkfetch
