// SPDX-License-Identifier: MIT
#include "app/screen.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "logos/logos.h"
#include "probes/probes.h"
#include "term/term.h"

namespace blinkfetch {

LongField DistroText{};
LongField HostText{};
LongField KernelText{};
ShortField UptimeText{};
ShortField MemoryText{};

namespace {

constexpr std::uint16_t kIconColor = 93;
constexpr std::uint16_t kValueColor = 97;
constexpr std::int32_t kIconColumn = 20;
constexpr std::int32_t kValueColumn = 22;
constexpr std::int32_t kFirstRow = 2;
constexpr std::int32_t kPaletteRow = 7;
constexpr std::int32_t kFinalRow = 10;
constexpr int kPaletteBlocks = 12;
// The screen parks the cursor on its last row.
constexpr int kScreenRows = kFinalRow;
constexpr int kPaletteLastColumn = kIconColumn + 2 * (kPaletteBlocks - 1);

// Nerd-Font glyphs from the private use area, one per row from row 2 on:
// distribution, host name, kernel, uptime, memory. Every one is in Nerd
// Fonts 2.x and 3.x alike; 3.0 dropped the range that once held a laptop at
// U+F823 and a memory chip at U+F85A.
constexpr std::string_view kIcons[] = {
    "\xEF\x84\x89",  // U+F109 laptop
    "\xEE\x82\xA2",  // U+E0A2 padlock
    "\xEE\x9C\x92",  // U+E712 Linux
    "\xEE\x8E\x86",  // U+E386 clock
    "\xEF\x8B\x9B",  // U+F2DB microchip
};
constexpr std::string_view kPaletteBlock = "\xE2\x96\x84";  // U+2584

// The length of the well-formed UTF-8 sequence of two or more bytes that
// starts text, or 0 when there is none (ASCII, a stray continuation byte, a
// bad or cut sequence).
std::size_t Utf8SequenceLength(std::string_view text) {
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

template <std::size_t N>
std::string_view View(const std::array<char, N>& field) {
  return {field.data(), field.size()};
}

// The value in a field, without the NUL bytes that pad it.
std::string_view Value(std::span<const char> field) {
  std::size_t size = field.size();
  while (size > 0 && field[size - 1] == '\0') {
    --size;
  }
  return {field.data(), size};
}

// The characters a value shows: every byte that starts a character, that
// is every byte but UTF-8 continuation bytes and the NUL bytes a terminal
// ignores.
int CharacterCount(std::string_view value) {
  int count = 0;
  for (char c : value) {
    auto byte = static_cast<unsigned char>(c);
    if (byte != 0 && (byte & 0xC0) != 0x80) {
      ++count;
    }
  }
  return count;
}

bool IsUsableTerm(const char* term) {
  return term != nullptr && *term != '\0' && std::string_view(term) != "dumb";
}

}  // namespace

std::string NeutralizeControls(std::string_view text) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size();) {
    auto byte = static_cast<unsigned char>(out[i]);
    if ((byte >= 0x01 && byte <= 0x1F) || byte == 0x7F) {
      out[i++] = '?';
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

void FillField(std::span<char> field, std::string_view text) {
  // Only a two-byte C1 control changes a kept byte for the byte after it; a
  // longer character cut at the end is settled by the second pass below.
  constexpr std::size_t kLookAhead = 1;
  std::string safe = NeutralizeControls(text.substr(0, field.size() + kLookAhead));
  std::size_t count = std::min(safe.size(), field.size());
  // A cut through a character can leave a continuation byte 0x80 to 0x9F
  // alone at the end; the second pass makes it harmless too.
  safe = NeutralizeControls(std::string_view(safe).substr(0, count));
  std::copy_n(safe.begin(), count, field.begin());
  std::fill(field.begin() + static_cast<std::ptrdiff_t>(count), field.end(), '\0');
}

ScreenForm ChooseForm(bool plain, const char* no_color, const char* term,
                      const TerminalSize& terminal, int needed_columns) {
  if (plain) {
    return ScreenForm::kText;
  }
  // Piped or redirected output is captured and replayed later on some other
  // terminal: it keeps the screen, whatever this environment says of its own.
  if (terminal.is_terminal) {
    bool too_few_rows = terminal.rows > 0 && terminal.rows < kScreenRows;
    bool too_few_columns = terminal.columns > 0 && terminal.columns < needed_columns;
    if (!IsUsableTerm(term) || too_few_rows || too_few_columns) {
      return ScreenForm::kText;
    }
  }
  // no-color.org: present and not empty.
  if (no_color != nullptr && *no_color != '\0') {
    return ScreenForm::kScreenWithoutColor;
  }
  return ScreenForm::kScreen;
}

int ScreenColumns() {
  int widest = 0;
  for (std::span<const char> field :
       {std::span<const char>(DistroText), std::span<const char>(HostText),
        std::span<const char>(KernelText), std::span<const char>(UptimeText),
        std::span<const char>(MemoryText)}) {
    widest = std::max(widest, CharacterCount(Value(field)));
  }
  auto logo_width = static_cast<int>(SelectLogo(View(DistroText)).lines[0].size());
  return std::max({logo_width, kValueColumn - 1 + widest, kPaletteLastColumn});
}

void RunProbes() {
  FillField(DistroText, ReadDistro());
  FillField(HostText, ReadHostname());
  FillField(KernelText, ReadKernel());
  FillField(UptimeText, ReadUptime());
  FillField(MemoryText, ReadMemory());
}

void DrawScreen(bool color) {
  ClearScreen();
  DrawLogo(View(DistroText), color);

  if (color) {
    SetColor(kIconColor, "");
  }
  for (std::int32_t i = 0; i < 5; ++i) {
    MoveCursor(kIconColumn, kFirstRow + i);
    WriteBytes(kIcons[i]);
  }

  // Values go out at full size with their NUL padding; only the first is
  // followed by a line end, which the next cursor move makes invisible.
  if (color) {
    SetColor(kValueColor, "");
  }
  MoveCursor(kValueColumn, kFirstRow);
  WriteLine(View(DistroText));
  MoveCursor(kValueColumn, kFirstRow + 1);
  WriteBytes(View(HostText));
  MoveCursor(kValueColumn, kFirstRow + 2);
  WriteBytes(View(KernelText));
  MoveCursor(kValueColumn, kFirstRow + 3);
  WriteBytes(View(UptimeText));
  MoveCursor(kValueColumn, kFirstRow + 4);
  WriteBytes(View(MemoryText));

  // Codes 91 to 102; SetColor folds 100 to 102 onto 90 to 92.
  for (int i = 1; i <= kPaletteBlocks; ++i) {
    MoveCursor(kIconColumn + 2 * (i - 1), kPaletteRow);
    if (color) {
      SetColor(static_cast<std::uint16_t>(90 + i), "");
    }
    WriteLine(kPaletteBlock);
  }

  if (color) {
    ResetStyle(false);
  }
  MoveCursor(1, kFinalRow);
}

void WriteText() {
  const std::span<const char> fields[] = {DistroText, HostText, KernelText, UptimeText, MemoryText};
  for (std::size_t i = 0; i < std::size(fields); ++i) {
    std::string line(kIcons[i]);
    line.push_back(' ');
    line.append(Value(fields[i]));
    WriteLine(line);
  }
}

}  // namespace blinkfetch
