// SPDX-License-Identifier: MIT
// Terminal control and raw output on standard output. This is the only place
// that knows the terminal's escape sequences.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace blinkfetch {

// What standard output is: a terminal or not, and the terminal's size in
// rows and columns, each 0 when the terminal does not know it.
struct TerminalSize {
  bool is_terminal = false;
  int rows = 0;
  int columns = 0;
};

// Asks standard output for its window size, one system call that also tells
// whether it is a terminal at all.
TerminalSize QueryTerminal();

// Writes all bytes to fd, retrying after interruptions, continuing after
// short writes and waiting while a non-blocking fd is full. Returns false on
// an error.
bool WriteAll(int fd, std::string_view bytes);

// Writes bytes to standard output unbuffered, retrying after interruptions
// and continuing after short writes. Throws IoFailure("Disk Full") on error.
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

// Resets colours only (ESC[39;49m) or every rendition (ESC[0m).
// The colours-only reset completes the module's set: only the tests call it.
void ResetStyle(bool colours_only);

// The code that switches a rendition opened by code off again.
std::uint16_t ClosingCode(std::uint16_t code);

// The foreground code SetColor uses for code.
std::uint16_t FoldColor(std::uint16_t code);

}  // namespace blinkfetch
