// SPDX-License-Identifier: MIT
// What the terminal can take: the one place that reads NO_COLOR, TERM,
// COLORFGBG and standard output's window, and decides from them and the
// options how the rows are shown. The decision is a pure function of what
// was read.
#pragma once

#include <string_view>

#include "term/term.h"

namespace blinkfetch {

// What standard output is: a terminal or not, and the terminal's size in
// rows and columns, each 0 when the terminal does not know it.
struct TerminalSize {
  bool is_terminal = false;
  int rows = 0;
  int columns = 0;
};

// What the environment and standard output say; a variable that is not set
// is nullptr.
struct Surroundings {
  const char* no_color = nullptr;
  const char* term = nullptr;
  const char* colorfgbg = nullptr;
  TerminalSize terminal;
};

// What the command line asks for; any combination may be given.
struct Options {
  bool inline_picture = false;  // --inline
  bool light = false;           // --light
  bool plain = false;           // --plain
};

// The forms the rows can be shown in.
enum class Form {
  kScreen,  // clears the terminal and places everything by cursor moves
  kInline,  // the same picture at the cursor, as lines of text
  kText,    // five plain lines: icon, space, value
};

// How the rows are shown: the form and its colours (always kNone for the
// text form).
struct Look {
  Form form;
  Palette palette;
  bool operator==(const Look&) const = default;
};

// Reads the three variables, and asks standard output for its window size
// when ask_terminal is set: one ioctl that also tells whether it is a
// terminal at all.
Surroundings ReadSurroundings(bool ask_terminal);

// Whether COLORFGBG ("fg;bg" or "fg;other;bg", as rxvt and Konsole set it,
// each field digits or "default") names a light background: its last field
// is 7 or 15. Unset, any other value or a malformed one says nothing: false.
bool IsLightBackground(const char* colorfgbg);

// The columns a terminal gives text: East Asian wide and fullwidth
// characters two, combining marks and zero-width characters none, NUL bytes
// none, every other character or stray byte one.
int DisplayColumns(std::string_view text);

// The look for these options and surroundings, where the picture needs
// needed_columns columns. The text form with --plain, or on a terminal where
// TERM is unset, empty or "dumb", or whose known size has fewer than 10 rows
// or fewer than needed_columns columns (a size of 0 is unknown); otherwise
// the screen, or with --inline the inline picture. Output that is no
// terminal always gets a picture. Its palette: none when NO_COLOR is set and
// not empty, light with --light or a light COLORFGBG, dark otherwise.
Look ChooseLook(const Options& options, const Surroundings& surroundings, int needed_columns);

}  // namespace blinkfetch
