// SPDX-License-Identifier: MIT
// Terminal control and raw output on standard output. This is the only place
// that knows the terminal's escape sequences.
#pragma once

#include <time.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace blinkfetch {

// The colours a picture is drawn in.
enum class Palette {
  kNone,   // no SGR sequence at all (NO_COLOR)
  kDark,   // the colours as given, for a dark background
  kLight,  // for a light background: bright white (97) becomes the
           // terminal's own text colour (39), bright red to bright cyan (91
           // to 96) their normal colours (31 to 36), light grey (37) grey (90)
};

// How long a write to a full non-blocking fd waits before it tries again
// when poll cannot be used: 5 ms.
inline constexpr timespec kPollRefusedPause{0, 5'000'000};

// Writes all bytes to fd, retrying after interruptions, continuing after
// short writes and waiting while a non-blocking fd is full. Returns 0, or
// the errno value of the failure.
int WriteAll(int fd, std::string_view bytes);

// Writes bytes to standard output unbuffered, retrying after interruptions
// and continuing after short writes. Throws IoFailure naming the cause on
// error ("Disk Full", "Broken pipe", "Invalid file handle").
void WriteBytes(std::string_view bytes);

// Writes bytes followed by a single LF, as one write. Throws like WriteBytes.
void WriteLine(std::string_view bytes);

// Erases the display and homes the cursor: ESC[2J ESC[H.
void ClearScreen();

// Places the cursor at a 1-based column and row: ESC[row;columnH.
void MoveCursor(std::int32_t column, std::int32_t row);

// Turns a rendition on; with a non-empty text, writes the text and the
// rendition's closing code after it.
// The form with a text completes the module's set: only the tests call it.
void SetStyle(std::uint16_t code, std::string_view text);

// As SetStyle, with background colour codes folded onto foreground ones.
// The form with a text completes the module's set: only the tests call it.
void SetColor(std::uint16_t code, std::string_view text);

// SetColor(code, "") in the palette's colours; writes nothing with
// Palette::kNone.
void SetColorIn(Palette palette, std::uint16_t code);

// Resets colours only (ESC[39;49m) or every rendition (ESC[0m).
// The colours-only reset completes the module's set: only the tests call it.
void ResetStyle(bool colours_only);

// The code that switches a rendition opened by code off again.
std::uint16_t ClosingCode(std::uint16_t code);

// The foreground code SetColor uses for code.
std::uint16_t FoldColor(std::uint16_t code);

// The code a colour is drawn with in a palette, after FoldColor: for
// kLight, 39 for 97, 31 to 36 for 91 to 96 and 90 for 37; otherwise the
// folded code.
std::uint16_t ColorIn(Palette palette, std::uint16_t code);

// Appends, for a picture built before it is written: the clear of
// ClearScreen ...
void AppendClear(std::string& out);
// ... the move of MoveCursor ...
void AppendCursorMove(std::string& out, std::int32_t column, std::int32_t row);
// ... the SGR sequence of SetColorIn, nothing with Palette::kNone ...
void AppendColorIn(std::string& out, Palette palette, std::uint16_t code);
// ... and the full reset ESC[0m, nothing with Palette::kNone.
void AppendResetIn(std::string& out, Palette palette);

}  // namespace blinkfetch
