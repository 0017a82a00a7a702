// SPDX-License-Identifier: MIT
#include "logos/logos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace blinkfetch {
namespace {

using testing::CaptureStdout;

TEST(SelectLogo, ByLeadingRunOfLettersAndDigits) {
  const std::pair<std::string, std::string_view> cases[] = {
      {"Arch Linux", "arch"},
      {"ARCH Linux", "arch"},
      {"Arch", "arch"},
      {std::string("Arch Linux") + std::string(30, '\0'), "arch"},
      {"Artix Linux", "artix"},
      {"Pop OS", "pop"},
      {"Pop!_OS 22.04 LTS", "pop"},
      {"pop", "pop"},
      // Everything else gets the default logo, whose key is empty.
      {"archlinux something", ""},
      {"Arch2 Linux", ""},
      {"Gentoo", ""},
      {"Unknown", ""},
      {"", ""},
      {" Arch Linux", ""},
      {std::string(40, '\0'), ""},
      {"\xC3\x84rch", ""},
  };
  for (const auto& [name, key] : cases) {
    EXPECT_EQ(SelectLogo(name).key, key) << ::testing::PrintToString(name);
  }
}

TEST(Logos, EveryEntryIsARectangleAndTheDefaultIsLast) {
  std::span<const Logo> logos = Logos();
  ASSERT_FALSE(logos.empty());
  EXPECT_EQ(logos.back().key, "");
  for (std::size_t i = 0; i < logos.size(); ++i) {
    const Logo& logo = logos[i];
    if (i + 1 < logos.size()) {
      EXPECT_FALSE(logo.key.empty()) << "only the default has no key";
      EXPECT_EQ(LogoKey(logo.key), logo.key) << "a key must be one a name can give";
      EXPECT_EQ(&SelectLogo(logo.key), &logo) << logo.key;
    }
    ASSERT_FALSE(logo.lines.empty()) << logo.key;
    for (std::string_view line : logo.lines) {
      EXPECT_EQ(line.size(), logo.lines[0].size()) << logo.key << ": [" << line << "]";
    }
  }
}

TEST(LogoKey, LowerCasesAsciiOnly) {
  EXPECT_EQ(LogoKey("ArTiX-linux"), "artix");
  EXPECT_EQ(LogoKey("Ubuntu22"), "ubuntu22");
  EXPECT_EQ(LogoKey("\xC3\x84"), "");
}

using LogoDrawer = void (*)();

// The lines a drawing writes after its colour sequence.
std::vector<std::string> LinesAfterColor(const std::string& out, std::uint16_t color) {
  std::string head = "\x1b[" + std::to_string(color) + "m";
  EXPECT_TRUE(out.starts_with(head)) << ::testing::PrintToString(out.substr(0, 8));
  EXPECT_TRUE(out.ends_with("\n"));
  std::vector<std::string> lines;
  for (std::size_t begin = head.size(); begin < out.size();) {
    std::size_t end = out.find('\n', begin);
    lines.push_back(out.substr(begin, end - begin));
    begin = end + 1;
  }
  return lines;
}

// Each drawing is its colour sequence, then its lines, each a line end
// after it, as a rectangle of printable ASCII.
TEST(LogoDrawing, ColorThenARectangleOfPrintableAscii) {
  for (const Logo& logo : Logos()) {
    std::vector<std::string> lines =
        LinesAfterColor(CaptureStdout([&] { DrawLogoLines(logo); }), logo.color);
    ASSERT_EQ(lines.size(), logo.lines.size()) << logo.key;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i], logo.lines[i]) << logo.key;
      EXPECT_EQ(lines[i].size(), logo.lines[0].size()) << logo.key << ": [" << lines[i] << "]";
      for (char c : lines[i]) {
        EXPECT_TRUE(c >= 0x20 && c <= 0x7E) << "byte " << int(c) << " in [" << lines[i] << "]";
      }
    }
    // Without colour, the lines alone.
    std::string plain;
    for (std::string_view line : logo.lines) {
      plain.append(line).push_back('\n');
    }
    EXPECT_EQ(CaptureStdout([&] { DrawLogoLines(logo, Palette::kNone); }), plain) << logo.key;
  }
}

// The four named drawers draw the table's logos of their keys.
TEST(LogoDrawing, NamedDrawersDrawTheirLogos) {
  const std::pair<LogoDrawer, const char*> drawers[] = {{DrawArchLogo, "Arch"},
                                                        {DrawArtixLogo, "Artix"},
                                                        {DrawPopLogo, "Pop"},
                                                        {DrawDefaultLogo, ""}};
  for (const auto& [drawer, name] : drawers) {
    const Logo& logo = SelectLogo(name);
    EXPECT_EQ(CaptureStdout(drawer), CaptureStdout([&] { DrawLogoLines(logo); })) << name;
  }
  EXPECT_NE(CaptureStdout(DrawArchLogo), CaptureStdout(DrawDefaultLogo));
}

std::vector<std::string> DrawnLines(LogoDrawer drawer) {
  std::string out = CaptureStdout(drawer);
  out = out.substr(out.find('m') + 1);
  std::vector<std::string> lines;
  for (std::size_t begin = 0; begin < out.size();) {
    std::size_t end = out.find('\n', begin);
    lines.push_back(out.substr(begin, end - begin));
    begin = end + 1;
  }
  return lines;
}

TEST(LogoShapes, PeaksStepOutOneColumnPerLine) {
  std::vector<std::string> arch = DrawnLines(DrawArchLogo);
  std::vector<std::string> artix = DrawnLines(DrawArtixLogo);
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(arch[i].find('/'), 7 - i) << arch[i];
    EXPECT_NE(arch[i].find("\\\\"), std::string::npos) << arch[i];
    EXPECT_EQ(artix[i].find('/'), 6 - i) << artix[i];
    EXPECT_EQ(artix[i].find("\\\\"), std::string::npos) << artix[i];
  }
}

TEST(LogoShapes, PopLinesStartWithASpace) {
  for (const std::string& line : DrawnLines(DrawPopLogo)) {
    EXPECT_EQ(line.front(), ' ') << line;
  }
}

TEST(LogoShapes, DefaultHasBlankLinesAndAnAttribution) {
  std::vector<std::string> lines = DrawnLines(DrawDefaultLogo);
  for (std::size_t blank : {0u, 5u, 7u}) {
    EXPECT_EQ(lines[blank], std::string(15, ' '));
  }
  EXPECT_EQ(lines[6].front(), '-');
  EXPECT_EQ(lines[6].find(' '), std::string::npos) << "the name fills the line";
}

}  // namespace
}  // namespace blinkfetch
