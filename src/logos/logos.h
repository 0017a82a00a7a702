// SPDX-License-Identifier: MIT
// The distribution logos: the table of drawings, the choice of one for a
// distribution, and the drawers. Each drawer sets its colour and writes its
// lines from the cursor, one LF after each.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "term/term.h"

namespace blinkfetch {

// A logo: the key that names it, the name of its system, its colour code,
// its drawing (every line of the drawing's full width), the other os-release
// IDs that pick it, whether a distribution name with its key picks it before
// any ID does, and for a drawing in several colours a rectangle of the
// lines' shape naming each cell's colour by a letter (empty for one colour).
struct Logo {
  std::string_view key;  // "default" for the default logo
  std::string_view name;
  std::uint16_t color;
  std::span<const std::string_view> lines;
  std::span<const std::string_view> also;
  bool by_name;
  std::span<const std::string_view> colors;
};

// The colour code of a cell of a colour rectangle: the code its letter
// names, or color for a blank; 0 for a letter that names none.
std::uint16_t CellColor(char letter, std::uint16_t color);

// Every logo in the order --list-logos shows them, the default last.
std::span<const Logo> Logos();

// An os-release ID and the logo it picks.
struct LogoId {
  std::string_view id;
  const Logo* logo = nullptr;
};

// Every key and other ID of the logos but the default, in byte order.
std::span<const LogoId> LogoIds();

// The default logo, for every system no other one fits.
const Logo& DefaultLogo();

// The logo whose key is key exactly ("default" included), or nullptr.
const Logo* FindLogo(std::string_view key);

// The logo a word of --logo names: a key or one of the other IDs, or
// "default", in any ASCII case; nullptr for any other word.
const Logo* FindLogoByWord(std::string_view word);

// The key a name selects its logo by: the leading run of ASCII letters and
// digits, lower-cased ("Pop!_OS 22.04" gives "pop").
std::string LogoKey(std::string_view name);

// The logo a distribution name alone selects: one marked by_name whose key
// equals the name's key (arch, artix, pop), or the default.
const Logo& SelectLogo(std::string_view name);

// The logo for a distribution: the one its name selects, when that is not
// the default; otherwise the first word of id, then of id_like in order,
// that is a logo's key or one of its other IDs, compared in ASCII lower case
// (a word with a byte outside a-z 0-9 . _ - names nothing); otherwise the
// default.
const Logo& SelectLogo(std::string_view name, std::string_view id, std::string_view id_like);

// Appends the logo as the drawers write it: its colour as the palette shows
// it, then its lines, each with an LF after it. A drawing of several colours
// sets a cell's colour instead, before its first non-blank cell and each
// non-blank cell whose colour differs from the last non-blank one's.
void AppendLogo(std::string& out, const Logo& logo, Palette palette = Palette::kDark);

// Draws the logo that a distribution name selects, in its colour as the
// palette shows it. Throws IoFailure when the output fails.
void DrawLogo(std::string_view name, Palette palette = Palette::kDark);

// Writes AppendLogo's bytes at once. Throws IoFailure when the output fails.
void DrawLogoLines(const Logo& logo, Palette palette = Palette::kDark);

// Each draws one logo by name. These four complete the module's set: only
// the tests call them, as the screen draws through AppendLogo.
void DrawArchLogo();
void DrawArtixLogo();
void DrawPopLogo();
void DrawDefaultLogo();

}  // namespace blinkfetch
