#include <algorithm>
#include <cstdint>

#include "app/app.h"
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

template <std::size_t N>
std::string_view View(const std::array<char, N>& field) {
  return {field.data(), field.size()};
}

}  // namespace

std::string NeutralizeControls(std::string_view text) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    auto byte = static_cast<unsigned char>(out[i]);
    if ((byte >= 0x01 && byte <= 0x1F) || byte == 0x7F) {
      out[i] = '?';
    } else if (byte == 0xC2 && i + 1 < out.size()) {
      auto next = static_cast<unsigned char>(out[i + 1]);
      if (next >= 0x80 && next <= 0x9F) {
        out[i] = '?';
        out[i + 1] = '?';
        ++i;
      }
    }
  }
  return out;
}

void FillField(std::span<char> field, std::string_view text) {
  std::string safe = NeutralizeControls(text);
  std::size_t count = std::min(safe.size(), field.size());
  std::copy_n(safe.begin(), count, field.begin());
  std::fill(field.begin() + static_cast<std::ptrdiff_t>(count), field.end(), '\0');
}

void RunProbes() {
  FillField(DistroText, ReadDistro());
  FillField(HostText, ReadHostname());
  FillField(KernelText, ReadKernel());
  FillField(UptimeText, ReadUptime());
  FillField(MemoryText, ReadMemory());
}

void DrawScreen() {
  ClearScreen();
  DrawLogo(View(DistroText));

  SetColor(kIconColor, "");
  for (std::int32_t i = 0; i < 5; ++i) {
    MoveCursor(kIconColumn, kFirstRow + i);
    WriteBytes(kIcons[i]);
  }

  // Values go out at full size with their NUL padding; only the first is
  // followed by a line end, which the next cursor move makes invisible.
  SetColor(kValueColor, "");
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
    SetColor(static_cast<std::uint16_t>(90 + i), "");
    WriteLine(kPaletteBlock);
  }

  ResetStyle(false);
  MoveCursor(1, kFinalRow);
}

}  // namespace blinkfetch
