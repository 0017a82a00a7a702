// SPDX-License-Identifier: MIT
// The distribution logos: the table of drawings, selection by name and the
// drawers. Each drawer sets its colour and writes its lines from the cursor,
// one LF after each.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "term/term.h"

namespace blinkfetch {

// A logo: the key that selects it, its colour code and its drawing, every
// line of the drawing's full width.
struct Logo {
  std::string_view key;  // empty for the default logo
  std::uint16_t color;
  std::span<const std::string_view> lines;
};

// Every logo in the order their keys are compared, the default last. Only
// the tests call it, to check every logo.
std::span<const Logo> Logos();

// The key a name selects its logo by: the leading run of ASCII letters and
// digits, lower-cased ("Pop!_OS 22.04" gives "pop").
std::string LogoKey(std::string_view name);

// The logo for a distribution name: the first whose key equals the name's
// key, or the default.
const Logo& SelectLogo(std::string_view name);

// Draws the logo that matches a distribution name, in its colour as the
// palette shows it. Throws IoFailure when the output fails.
void DrawLogo(std::string_view name, Palette palette = Palette::kDark);

// Sets the logo's colour as the palette shows it, and writes its lines.
// Throws IoFailure when the output fails.
void DrawLogoLines(const Logo& logo, Palette palette = Palette::kDark);

// Each draws one logo by name. These four complete the module's set: only
// the tests call them, as the screen draws through DrawLogo.
void DrawArchLogo();
void DrawArtixLogo();
void DrawPopLogo();
void DrawDefaultLogo();

}  // namespace blinkfetch
