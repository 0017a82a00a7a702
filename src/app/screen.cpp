// SPDX-License-Identifier: MIT
#include "app/screen.h"

#include <algorithm>
#include <cstdint>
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
  std::size_t size = field.size();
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
    widest = std::max(widest, DisplayColumns(Value(field)));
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
  for (std::int32_t row = 1; row <= kInlineRows; ++row) {
    std::size_t line_start = out.size();
    if (static_cast<std::size_t>(row) <= logo.lines.size()) {
      AppendColorIn(out, palette, logo.color);
      out.append(logo.lines[static_cast<std::size_t>(row - 1)]);
    }
    if (row >= kFirstRow && row < kFirstRow + kValueRows) {
      auto index = static_cast<std::size_t>(row - kFirstRow);
      AppendColumnMove(out, kIconColumn);
      AppendColorIn(out, palette, kIconColor);
      out.append(kIcons[index]);
      AppendColumnMove(out, kValueColumn);
      AppendColorIn(out, palette, kValueColor);
      out.append(Value(fields[index]));
    } else if (row == kPaletteRow) {
      for (int i = 1; i <= kPaletteBlocks; ++i) {
        AppendColumnMove(out, PaletteColumn(i));
        AppendColorIn(out, palette, PaletteCode(i));
        out.append(kPaletteBlock);
      }
    }
    // Each line leaves the rendition as it found it, so that what follows,
    // a prompt or the next line of a pager, keeps its own.
    if (out.size() > line_start) {
      AppendResetIn(out, palette);
    }
    out.push_back('\n');
  }
  WriteBytes(out);
}

void WriteText() {
  const std::array<std::span<const char>, 5> fields = Fields();
  std::string out;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    out.append(kIcons[i]).push_back(' ');
    out.append(Value(fields[i])).push_back('\n');
  }
  WriteBytes(out);
}

}  // namespace blinkfetch
