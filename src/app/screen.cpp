// SPDX-License-Identifier: MIT
#include "app/screen.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "app/control_bytes.h"
#include "app/terminal_fit.h"
#include "logos/logos.h"
#include "probes/probes.h"
#include "term/term.h"

namespace blinkfetch {

LongField DistroText{};
LongField HostText{};
LongField KernelText{};
ShortField UptimeText{};
ShortField MemoryText{};
const Logo* DistroLogo = nullptr;
std::string KernelDiagnostic;

namespace {

constexpr std::uint16_t kIconColor = 93;
constexpr std::uint16_t kValueColor = 97;
constexpr std::int32_t kIconColumn = 20;
constexpr std::int32_t kValueColumn = 22;
constexpr std::int32_t kFirstRow = 2;
constexpr std::int32_t kPaletteRow = 7;
constexpr std::int32_t kFinalRow = 10;
constexpr int kPaletteBlocks = 12;
// The rows 1 to 9 that the screen draws on, above the parked cursor.
constexpr std::int32_t kInlineRows = kFinalRow - 1;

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
// The rows of icons and values, rows 2 to 6.
constexpr auto kValueRows = static_cast<std::int32_t>(std::size(kIcons));

// The column of palette block 1 to 12: every other column from the icons'.
constexpr std::int32_t PaletteColumn(int block) { return kIconColumn + 2 * (block - 1); }
constexpr int kPaletteLastColumn = PaletteColumn(kPaletteBlocks);

template <std::size_t N>
std::string_view View(const std::array<char, N>& field) {
  return {field.data(), field.size()};
}

// The value in a field, without the NUL bytes that pad it.
std::string_view Value(std::span<const char> field) {
  // Padding is most of a field: eight bytes at a time, then one at a time.
  constexpr char kZeros[8] = {};
  std::size_t size = field.size();
  while (size >= sizeof kZeros &&
         std::memcmp(field.data() + size - sizeof kZeros, kZeros, sizeof kZeros) == 0) {
    size -= sizeof kZeros;
  }
  while (size > 0 && field[size - 1] == '\0') {
    --size;
  }
  return {field.data(), size};
}

// The five fields in row order.
std::array<std::span<const char>, 5> Fields() {
  return {DistroText, HostText, KernelText, UptimeText, MemoryText};
}

// Codes 91 to 102; SetColor folds 100 to 102 onto 90 to 92.
std::uint16_t PaletteCode(int block) { return static_cast<std::uint16_t>(90 + block); }

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// A value as the inline picture and the text form show it: without its NUL
// padding, and with a NUL the file put inside it shown as "?", as the other
// control bytes are, so that a script reading the lines gets text. Copies
// into storage only a value that holds a NUL.
std::string_view ShownValue(std::span<const char> field, std::string& storage) {
  std::string_view value = Value(field);
  if (value.find('\0') == std::string_view::npos) {
    return value;
  }
  storage.assign(value);
  std::replace(storage.begin(), storage.end(), '\0', '?');
  return storage;
}

// Text written over a logo's line from a 1-based column on, taking columns
// cells.
struct InlinePiece {
  std::int32_t column;
  std::string_view text;
  std::uint16_t color;
  int columns;
};

// A row of the inline picture, built as the screen builds it in the
// terminal but placed by spaces alone: the logo's line, with the pieces, in
// the order of their columns, written over it. Sets a colour before each
// text that changes it, never for a blank, ends at the row's last visible
// cell, and resets the rendition at the end of a coloured row.
class InlineRow {
 public:
  // logo_colors: the line's row of the logo's colour rectangle, or empty
  // for a logo in one colour.
  InlineRow(std::string& out, Palette palette, std::string_view logo_line,
            std::string_view logo_colors, std::uint16_t logo_color)
      : out_(out),
        palette_(palette),
        line_(logo_line),
        colors_(logo_colors),
        logo_color_(logo_color),
        start_(out.size()) {}

  void Add(const InlinePiece& piece) {
    AppendLogo(piece.column);
    Append(piece.text, piece.color);
    next_ = piece.column + piece.columns;
  }

  // Ends the row; returns whether it shows anything.
  bool Finish() {
    AppendLogo(static_cast<std::int32_t>(line_.size()) + 1);
    // Spaces never set a colour, so the trailing ones follow the last text.
    std::size_t end = out_.find_last_not_of(' ');
    out_.resize(end == std::string::npos || end < start_ ? start_ : end + 1);
    if (color_ != 0) {
      AppendResetIn(out_, palette_);
    }
    return out_.size() > start_;
  }

 private:
  // The logo's cells from the next column up to the one before column,
  // spaces beyond the logo's width.
  void AppendLogo(std::int32_t column) {
    if (column <= next_) {
      return;
    }
    auto first = static_cast<std::size_t>(next_ - 1);
    auto count = static_cast<std::size_t>(column - next_);
    std::string_view cells = first < line_.size() ? line_.substr(first, count) : std::string_view();
    if (colors_.empty()) {
      Append(cells, logo_color_);
    } else {
      AppendColored(cells, first);
    }
    if (count > cells.size()) {
      out_.append(count - cells.size(), ' ');
    }
    next_ = column;
  }

  // The cells of a logo in several colours from the line's column first + 1,
  // a run of one colour at a time; blanks join any run.
  void AppendColored(std::string_view cells, std::size_t first) {
    std::size_t from = 0;
    std::uint16_t run_color = color_;
    for (std::size_t at = 0; at < cells.size(); ++at) {
      if (cells[at] == ' ') {
        continue;
      }
      std::uint16_t code = CellColor(colors_[first + at], logo_color_);
      if (code != run_color && at > from) {
        Append(cells.substr(from, at - from), run_color);
        from = at;
      }
      run_color = code;
    }
    Append(cells.substr(from), run_color);
  }

  void Append(std::string_view text, std::uint16_t color) {
    if (color != color_ && !IsBlank(text)) {
      AppendColorIn(out_, palette_, color);
      color_ = color;
    }
    out_.append(text);
  }

  std::string& out_;
  Palette palette_;
  std::string_view line_;
  std::string_view colors_;
  std::uint16_t logo_color_;
  std::size_t start_;
  std::int32_t next_ = 1;
  std::uint16_t color_ = 0;
};

}  // namespace

void FillFieldNeutralized(std::span<char> field, std::string_view text) {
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

const Logo& ShownLogo() {
  return DistroLogo != nullptr ? *DistroLogo : SelectLogo(View(DistroText));
}

int ScreenColumns() {
  int widest = 0;
  for (std::span<const char> field : Fields()) {
    // A NUL inside a value takes no column on the screen and one, as "?",
    // in the other forms.
    std::string_view value = Value(field);
    auto nuls = static_cast<int>(std::count(value.begin(), value.end(), '\0'));
    widest = std::max(widest, DisplayColumns(value) + nuls);
  }
  auto logo_width = static_cast<int>(ShownLogo().lines[0].size());
  return std::max({logo_width, kValueColumn - 1 + widest, kPaletteLastColumn});
}

void RunProbes() {
  DistroReading distro = ReadDistro();
  FillFieldNeutralized(DistroText, distro.name);
  // The name as the row shows it, cut and neutralized, as the drawing has
  // always been chosen by.
  DistroLogo = &SelectLogo(View(DistroText), distro.id, distro.id_like);
  FillFieldNeutralized(HostText, ReadHostname());
  KernelReading kernel = ReadKernel();
  FillFieldNeutralized(KernelText, kernel.text);
  KernelDiagnostic = std::move(kernel.diagnostic);
  FillFieldNeutralized(UptimeText, ReadUptime());
  FillFieldNeutralized(MemoryText, ReadMemory());
}

void DrawScreen(Palette palette) {
  // The whole screen in one write: the terminal gets it at once and draws
  // it whole, where a write per piece can tear it on a slow link.
  std::string out;
  out.reserve(1024);
  // The clear takes the diagnostic away a moment later.
  if (!KernelDiagnostic.empty()) {
    out.append(KernelDiagnostic).push_back('\n');
  }
  AppendClear(out);
  AppendLogo(out, ShownLogo(), palette);

  AppendColorIn(out, palette, kIconColor);
  for (std::int32_t i = 0; i < kValueRows; ++i) {
    AppendCursorMove(out, kIconColumn, kFirstRow + i);
    out.append(kIcons[i]);
  }

  // Values go out at full size with their NUL padding; only the first is
  // followed by a line end, which the next cursor move makes invisible.
  AppendColorIn(out, palette, kValueColor);
  const std::array<std::span<const char>, 5> fields = Fields();
  for (std::int32_t i = 0; i < kValueRows; ++i) {
    AppendCursorMove(out, kValueColumn, kFirstRow + i);
    out.append(fields[static_cast<std::size_t>(i)].data(),
               fields[static_cast<std::size_t>(i)].size());
    if (i == 0) {
      out.push_back('\n');
    }
  }

  for (int i = 1; i <= kPaletteBlocks; ++i) {
    AppendCursorMove(out, PaletteColumn(i), kPaletteRow);
    AppendColorIn(out, palette, PaletteCode(i));
    out.append(kPaletteBlock).push_back('\n');
  }

  AppendResetIn(out, palette);
  AppendCursorMove(out, 1, kFinalRow);
  WriteBytes(out);
}

void DrawInline(Palette palette) {
  const Logo& logo = ShownLogo();
  const std::array<std::span<const char>, 5> fields = Fields();
  // The whole picture in one write: it arrives at once, and costs one
  // system call instead of one per piece.
  std::string out;
  out.reserve(1024);
  std::size_t last_line_end = 0;
  for (std::int32_t row = 1; row <= kInlineRows; ++row) {
    std::string_view line;
    std::string_view colors;
    if (static_cast<std::size_t>(row) <= logo.lines.size()) {
      line = logo.lines[static_cast<std::size_t>(row - 1)];
      if (!logo.colors.empty()) {
        colors = logo.colors[static_cast<std::size_t>(row - 1)];
      }
    }
    InlineRow cells(out, palette, line, colors, logo.color);
    std::string storage;
    if (row >= kFirstRow && row < kFirstRow + kValueRows) {
      auto index = static_cast<std::size_t>(row - kFirstRow);
      cells.Add({kIconColumn, kIcons[index], kIconColor, 1});
      std::string_view value = ShownValue(fields[index], storage);
      // The terminal gives the NUL padding no cell: with no value, the
      // logo's cells stay as they were.
      // Its width matters only where the logo goes on beyond it.
      if (!value.empty()) {
        int columns = line.size() >= static_cast<std::size_t>(kValueColumn)
                          ? DisplayColumns(value)
                          : static_cast<int>(value.size());
        cells.Add({kValueColumn, value, kValueColor, columns});
      }
    } else if (row == kPaletteRow) {
      for (int i = 1; i <= kPaletteBlocks; ++i) {
        cells.Add({PaletteColumn(i), kPaletteBlock, PaletteCode(i), 1});
      }
    }
    bool shows = cells.Finish();
    // The picture starts at its first row that shows anything.
    if (last_line_end == 0 && !shows) {
      continue;
    }
    out.push_back('\n');
    if (shows) {
      last_line_end = out.size();
    }
  }
  // One empty line after the last row that shows anything, between the
  // picture and what follows it.
  out.resize(last_line_end);
  out.push_back('\n');
  WriteBytes(out);
}

void WriteText() {
  const std::array<std::span<const char>, 5> fields = Fields();
  std::string out;
  std::string storage;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    out.append(kIcons[i]).push_back(' ');
    out.append(ShownValue(fields[i], storage)).push_back('\n');
  }
  WriteBytes(out);
}

}  // namespace blinkfetch
