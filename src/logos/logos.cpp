// SPDX-License-Identifier: MIT
#include "logos/logos.h"

#include <iterator>

#include "term/term.h"

namespace blinkfetch {
namespace {

// Every line of a drawing has the drawing's full width, trailing spaces
// included, so that the logo paints a clean rectangle.
// clang-format off
constexpr std::string_view kArchLines[] = {
    R"(       /\\       )",
    R"(      /  \\      )",
    R"(     /\   \\     )",
    R"(    /      \\    )",
    R"(   /   ..   \\   )",
    R"(  /  .'  '.  \\  )",
    R"( /_.-'    '-._\\ )",
};

constexpr std::string_view kArtixLines[] = {
    R"(      /\      )",
    R"(     /  \     )",
    R"(    /`'. \    )",
    R"(   /   `'.\   )",
    R"(  /    ,.' \  )",
    R"( / ,.'`     \ )",
    R"(/'`          \)",
};

constexpr std::string_view kPopLines[] = {
    R"(  ______              )",
    R"(  \   _ \       __    )",
    R"(   \ \ \ \     / /    )",
    R"(    \ \_\ \   / /     )",
    R"(     \  ___\ /_/      )",
    R"(      \ \    _        )",
    R"(   ____\_\__(_)__     )",
    R"(  (_____________)     )",
};

constexpr std::string_view kDefaultLines[] = {
    R"(               )",
    R"(  \o/   .---.  )",
    R"(   |    |===|  )",
    R"(  / \   | o |  )",
    R"( _____  |___|  )",
    R"(               )",
    R"(-blinkfetch_art)",
    R"(               )",
};

// clang-format on

// To add a logo, draw it above and give it a line here, before the default.
constexpr Logo kLogos[] = {
    {"artix", 94, kArtixLines},
    {"arch", 94, kArchLines},
    {"pop", 97, kPopLines},
    {"", 97, kDefaultLines},  // the default, for every other name
};
constexpr const Logo& kDefaultLogo = kLogos[std::size(kLogos) - 1];

const Logo& LogoWithKey(std::string_view key) {
  for (const Logo& logo : kLogos) {
    if (!logo.key.empty() && logo.key == key) {
      return logo;
    }
  }
  return kDefaultLogo;
}

bool IsAsciiAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

std::span<const Logo> Logos() { return kLogos; }

void DrawLogoLines(const Logo& logo, Palette palette) {
  SetColorIn(palette, logo.color);
  for (std::string_view line : logo.lines) {
    WriteLine(line);
  }
}

void DrawArchLogo() { DrawLogoLines(LogoWithKey("arch")); }
void DrawArtixLogo() { DrawLogoLines(LogoWithKey("artix")); }
void DrawPopLogo() { DrawLogoLines(LogoWithKey("pop")); }
void DrawDefaultLogo() { DrawLogoLines(kDefaultLogo); }

std::string LogoKey(std::string_view name) {
  // The first word alone would miss "Pop!_OS" and a one-word "Arch"; the run
  // of letters and digits finds both.
  std::string key;
  for (char c : name) {
    if (!IsAsciiAlnum(c)) {
      break;
    }
    key.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return key;
}

const Logo& SelectLogo(std::string_view name) { return LogoWithKey(LogoKey(name)); }

void DrawLogo(std::string_view name, Palette palette) { DrawLogoLines(SelectLogo(name), palette); }

}  // namespace blinkfetch
