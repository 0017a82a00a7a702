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

struct LogoShape {
  const char* name;
  LogoDrawer drawer;
  std::string color;
  std::size_t lines;
  std::size_t width;
  friend void PrintTo(const LogoShape& c, std::ostream* os) { *os << c.name; }
};

class LogoDrawing : public ::testing::TestWithParam<LogoShape> {
 protected:
  // The drawer's output split into its colour sequence and its lines.
  void Draw() {
    std::string out = CaptureStdout(GetParam().drawer);
    ASSERT_TRUE(out.starts_with(GetParam().color));
    ASSERT_TRUE(out.ends_with("\n"));
    std::string body = out.substr(GetParam().color.size());
    for (std::size_t begin = 0; begin < body.size();) {
      std::size_t end = body.find('\n', begin);
      lines_.push_back(body.substr(begin, end - begin));
      begin = end + 1;
    }
  }
  std::vector<std::string> lines_;
};

TEST_P(LogoDrawing, FixedRectangleOfPrintableAscii) {
  Draw();
  ASSERT_EQ(lines_.size(), GetParam().lines);
  for (const std::string& line : lines_) {
    EXPECT_EQ(line.size(), GetParam().width) << "line [" << line << "]";
    for (char c : line) {
      EXPECT_TRUE(c >= 0x20 && c <= 0x7E) << "byte " << int(c) << " in [" << line << "]";
    }
  }
}

const LogoShape kLogoShapes[] = {
    {"Arch", DrawArchLogo, "\x1b[94m", 7, 17},
    {"Artix", DrawArtixLogo, "\x1b[94m", 7, 14},
    {"Pop", DrawPopLogo, "\x1b[97m", 8, 22},
    {"Default", DrawDefaultLogo, "\x1b[97m", 8, 15},
};

INSTANTIATE_TEST_SUITE_P(Logos, LogoDrawing, ::testing::ValuesIn(kLogoShapes),
                         [](const auto& test) { return std::string(test.param.name); });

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
