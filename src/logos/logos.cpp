#include "logos/logos.h"

#include <cstdint>
#include <span>

#include "term/term.h"

namespace blinkfetch {
namespace {

// Every line of a drawing has the drawing's full width, trailing spaces
// included, so that the logo paints a clean rectangle.
// clang-format off
constexpr std::uint16_t kArchColor = 94;
constexpr std::string_view kArchLines[] = {
    R"(       /\\       )",
    R"(      /  \\      )",
    R"(     /\   \\     )",
    R"(    /      \\    )",
    R"(   /   ..   \\   )",
    R"(  /  .'  '.  \\  )",
    R"( /_.-'    '-._\\ )",
};

constexpr std::uint16_t kArtixColor = 94;
constexpr std::string_view kArtixLines[] = {
    R"(      /\      )",
    R"(     /  \     )",
    R"(    /`'. \    )",
    R"(   /   `'.\   )",
    R"(  /    ,.' \  )",
    R"( / ,.'`     \ )",
    R"(/'`          \)",
};

constexpr std::uint16_t kPopColor = 97;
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

constexpr std::uint16_t kDefaultColor = 97;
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

void DrawLines(std::uint16_t color, std::span<const std::string_view> lines) {
  SetColor(color, "");
  for (std::string_view line : lines) {
    WriteLine(line);
  }
}

bool IsAsciiAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

void DrawArchLogo() { DrawLines(kArchColor, kArchLines); }
void DrawArtixLogo() { DrawLines(kArtixColor, kArtixLines); }
void DrawPopLogo() { DrawLines(kPopColor, kPopLines); }
void DrawDefaultLogo() { DrawLines(kDefaultColor, kDefaultLines); }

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

LogoDrawer SelectLogo(std::string_view name) {
  std::string key = LogoKey(name);
  if (key == "artix") {
    return DrawArtixLogo;
  }
  if (key == "arch") {
    return DrawArchLogo;
  }
  if (key == "pop") {
    return DrawPopLogo;
  }
  return DrawDefaultLogo;
}

void DrawLogo(std::string_view name) { SelectLogo(name)(); }

}  // namespace blinkfetch
