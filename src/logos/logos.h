// The distribution logos: selection by name and the four drawers. Each drawer
// sets its colour and writes its lines from the cursor, one LF after each.
#pragma once

#include <string>
#include <string_view>

namespace blinkfetch {

using LogoDrawer = void (*)();

// Draws the logo that matches a distribution name. Throws IoFailure when the
// output fails.
void DrawLogo(std::string_view name);

// The key a name selects its logo by: the leading run of ASCII letters and
// digits, lower-cased ("Pop!_OS 22.04" gives "pop").
std::string LogoKey(std::string_view name);

// The drawer DrawLogo calls for a name.
LogoDrawer SelectLogo(std::string_view name);

void DrawArchLogo();
void DrawArtixLogo();
void DrawPopLogo();
void DrawDefaultLogo();

}  // namespace blinkfetch
