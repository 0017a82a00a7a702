// SPDX-License-Identifier: MIT
// Cutting values out of lines of text.
#pragma once

#include <string>
#include <string_view>

namespace blinkfetch {

// The part of text after the first start_marker and before the first
// end_marker, each searched from the beginning of text: "MemFree: 12 kB"
// with "MemFree:" and "kB" gives " 12 ". When end_marker does not occur, or
// occurs before start_marker ends, the result is empty. When start_marker
// does not occur, the part begins at zero-based offset
// length(start_marker) - 1, as if the marker had matched one character
// before the text.
std::string TextBetween(std::string_view text, std::string_view start_marker,
                        std::string_view end_marker);

// Deletes the first character of the first occurrence of pattern, again and
// again until pattern no longer occurs. For one character that removes every
// occurrence; for a longer pattern it removes characters one at a time, so
// "aab" stripped of "ab" gives "b", and "xab" gives "xb".
// A pattern of more than one character completes the helper: only the
// tests use one.
std::string StripAll(std::string_view text, std::string_view pattern);

}  // namespace blinkfetch
