// SPDX-License-Identifier: MIT
// The screen: the display buffers, the probe phase that fills them, and the
// drawing phase that paints them.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "term/term.h"

namespace blinkfetch {

// Fixed-size display buffers. They record no length: a value is always
// written at the buffer's full size, NUL padding included.
using LongField = std::array<char, 40>;
using ShortField = std::array<char, 20>;

// The probe results, filled once by RunProbes and read by DrawScreen.
extern LongField DistroText;
extern LongField HostText;
extern LongField KernelText;
extern ShortField UptimeText;
extern ShortField MemoryText;

// text with every control byte (0x01 to 0x1F, 0x7F) made "?", every UTF-8
// C1 control (C2 80 to C2 9F) made "??", and every byte 0x80 to 0x9F outside
// a well-formed UTF-8 sequence made "?", so that a value read from a file
// cannot command a terminal, UTF-8 or 8-bit. Valid UTF-8 otherwise passes
// unchanged; lengths and positions stay as they were.
std::string NeutralizeControls(std::string_view text);

// Stores text in a buffer: its first bytes up to the buffer's size, after
// NeutralizeControls (applied again to the cut, so a character cut in two
// leaves no raw C1 byte), and NUL bytes in the rest.
void FillField(std::span<char> field, std::string_view text);

// The three ways the rows can be shown.
enum class ScreenForm {
  kScreen,              // the coloured screen
  kScreenWithoutColor,  // the same screen without a single SGR sequence
  kText,                // five plain lines: icon, space, value
};

// The form for these circumstances: the text with --plain (plain), or on a
// terminal where TERM is unset (nullptr), empty or "dumb", or whose known
// size has fewer than 10 rows or fewer than needed_columns columns (a size
// of 0 is unknown); otherwise the screen, without colour when no_color is
// set and not empty. Output that is no terminal always gets a screen.
ScreenForm ChooseForm(bool plain, const char* no_color, const char* term,
                      const TerminalSize& terminal, int needed_columns);

// The columns the screen needs for the stored results: the logo's width,
// column 21 plus the widest value's width in characters, or the palette's
// last column, whichever is most.
int ScreenColumns();

// Runs the five probes in order (distribution, host name, kernel, uptime,
// memory) and stores their results.
void RunProbes();

// Paints the screen from the stored results, in colour unless color is
// false. Throws IoFailure when the output fails.
void DrawScreen(bool color = true);

// Writes the stored results as five lines, each the row's icon, a space and
// the value without its NUL padding. Throws IoFailure when the output fails.
void WriteText();

}  // namespace blinkfetch
