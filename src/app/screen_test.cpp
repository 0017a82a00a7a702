// SPDX-License-Identifier: MIT
#include "app/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/failures.h"
#include "logos/logos.h"
#include "test_support.h"

namespace blinkfetch {
namespace {

using testing::CaptureStdout;

std::string Nuls(std::size_t count) { return std::string(count, '\0'); }

TEST(FillFieldNeutralized, CutsAndPads) {
  const std::pair<std::string, std::string> cases[] = {
      {"", Nuls(40)},
      {"box", "box" + Nuls(37)},
      {std::string(40, 'h'), std::string(40, 'h')},
      {std::string(41, 'h'), std::string(40, 'h')},
      // The cut ignores UTF-8 boundaries.
      {std::string(39, 'h') + "\xC3\xA9", std::string(39, 'h') + "\xC3"},
      // Controls are replaced over the whole text before the cut.
      {std::string(39, 'h') + "\xC2\x85", std::string(39, 'h') + "?"},
      // A character cut in two leaves no raw C1 byte behind.
      {std::string(38, 'h') + "\xE2\x9B\x84", std::string(38, 'h') + "\xE2?"},
      {std::string(38, 'h') + "\xE2\xAC\x84", std::string(38, 'h') + "\xE2\xAC"},
      {"a\x1b"
       "b",
       "a?b" + Nuls(37)},
  };
  for (const auto& [text, expected] : cases) {
    LongField field;
    field.fill('x');
    FillFieldNeutralized(field, text);
    EXPECT_EQ(std::string(field.data(), field.size()), expected) << ::testing::PrintToString(text);
  }
  ShortField short_field;
  FillFieldNeutralized(short_field, "1024.00GB / 1024.00GB");
  EXPECT_EQ(std::string(short_field.data(), short_field.size()), "1024.00GB / 1024.00G");
}

void Draw() { DrawScreen(); }

// The values the pinned screens show, for the tests that draw other names.
void FillScreen(const std::string& distro) {
  FillFieldNeutralized(DistroText, distro);
  DistroLogo = &SelectLogo(distro);
  FillFieldNeutralized(HostText, "box");
  FillFieldNeutralized(KernelText, "Linux  6.1.0-18-amd64");
  FillFieldNeutralized(UptimeText, "3 days, 04:45:06");
  FillFieldNeutralized(MemoryText, "0.10GB / 23.54GB");
}

// A pinned screen of tests/data/screens: its logo's key ("default" for the
// default logo) and its bytes.
struct PinnedScreen {
  std::string key;
  std::string bytes;
};

// Every pinned screen, in name order.
std::vector<PinnedScreen> PinnedScreens() {
  std::vector<PinnedScreen> screens;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(BLINKFETCH_TEST_DATA_DIR) + "/screens")) {
    if (entry.path().extension() == ".screen") {
      screens.push_back({entry.path().stem().string(), testing::ReadFile(entry.path())});
    }
  }
  std::sort(screens.begin(), screens.end(),
            [](const PinnedScreen& a, const PinnedScreen& b) { return a.key < b.key; });
  return screens;
}

// The bytes a screen shows in a field: those after the cursor move to the
// field's row, up to the field's size.
std::string FieldOnScreen(const std::string& screen, int row, std::size_t size) {
  std::string move = "\x1b[" + std::to_string(row) + ";22H";
  std::size_t at = screen.find(move);
  return at == std::string::npos ? std::string() : screen.substr(at + move.size(), size);
}

// Fills the display buffers with the values a pinned screen shows, and
// chooses its logo.
void FillFromScreen(const PinnedScreen& pinned) {
  const std::string& screen = pinned.bytes;
  DistroLogo = FindLogo(pinned.key);
  ASSERT_NE(DistroLogo, nullptr) << "no logo for " << pinned.key << ".screen";
  FillFieldNeutralized(DistroText, FieldOnScreen(screen, 2, 40));
  FillFieldNeutralized(HostText, FieldOnScreen(screen, 3, 40));
  FillFieldNeutralized(KernelText, FieldOnScreen(screen, 4, 40));
  FillFieldNeutralized(UptimeText, FieldOnScreen(screen, 5, 20));
  FillFieldNeutralized(MemoryText, FieldOnScreen(screen, 6, 20));
}

// Every logo has its pinned screen, and the name on each pinned screen,
// with the screen's key as its ID, selects that screen's logo.
TEST(PinnedScreens, OneForEveryLogo) {
  std::vector<std::string> keys;
  for (const Logo& logo : Logos()) {
    keys.push_back(std::string(logo.key));
  }
  std::sort(keys.begin(), keys.end());
  std::vector<std::string> pinned;
  for (const PinnedScreen& screen : PinnedScreens()) {
    pinned.push_back(screen.key);
    FillFromScreen(screen);
    EXPECT_EQ(
        SelectLogo(std::string_view(DistroText.data(), DistroText.size()), screen.key, "").key,
        screen.key);
  }
  EXPECT_EQ(pinned, keys) << "after adding a logo, add its name to LOGO_NAMES in "
                             "tests/e2e/fixtures.py and run tests/update_screens.sh";
}

// Every byte of each logo's screen, drawing, colours and cursor moves
// included. After a deliberate change, tests/update_screens.sh pins anew.
TEST(DrawScreen, MatchesThePinnedScreens) {
  for (const PinnedScreen& screen : PinnedScreens()) {
    FillFromScreen(screen);
    EXPECT_EQ(CaptureStdout(Draw), screen.bytes) << screen.key;
  }
}

// The fixed part of every screen: the clear, icons, values at their full
// size, palette, reset and final move. The rest is the logo.
constexpr std::size_t kBytesBesideTheLogo = 466;

TEST(DrawScreen, LengthDependsOnlyOnTheLogo) {
  // Values are written at their buffers' full size, so empty or overlong
  // values give a stream of the same length: the colour sequence and lines
  // of the logo, and the rest.
  for (const Logo& logo : Logos()) {
    std::string distro = std::string(logo.key);
    DistroLogo = &logo;
    std::string logo_bytes;
    AppendLogo(logo_bytes, logo);
    std::size_t length = kBytesBesideTheLogo + logo_bytes.size();
    for (const std::string& value : {std::string(), std::string(60, 'v')}) {
      FillFieldNeutralized(DistroText, distro + " " + value);
      for (std::span<char> field : {std::span<char>(HostText), std::span<char>(KernelText),
                                    std::span<char>(UptimeText), std::span<char>(MemoryText)}) {
        FillFieldNeutralized(field, value);
      }
      EXPECT_EQ(CaptureStdout(Draw).size(), length) << distro << " + " << value.size();
    }
  }
  for (const PinnedScreen& screen : PinnedScreens()) {
    FillFromScreen(screen);
    FillFieldNeutralized(HostText, "");
    EXPECT_EQ(CaptureStdout(Draw).size(), screen.bytes.size()) << screen.key;
  }
}

TEST(DrawScreen, NameCutAtFortyBytesKeepsItsKey) {
  FillScreen(std::string(60, 'x'));
  std::string out = CaptureStdout(Draw);
  EXPECT_NE(out.find("\x1b[2;22H" + std::string(40, 'x') + "\n"), std::string::npos);
}

TEST(DrawScreen, OutputFailureStopsTheScreen) {
  FillScreen("Arch Linux");
  EXPECT_THROW(testing::WithStdoutAt("/dev/full", Draw), IoFailure);
}

// The pinned screen without its SGR sequences, ESC [ digits and semicolons
// then m: every other byte stays.
std::string WithoutSgr(const std::string& screen) {
  std::string out;
  for (std::size_t i = 0; i < screen.size();) {
    if (screen.compare(i, 2, "\x1b[") == 0) {
      std::size_t end = screen.find_first_not_of("0123456789;", i + 2);
      if (end != std::string::npos && screen[end] == 'm') {
        i = end + 1;
        continue;
      }
    }
    out.push_back(screen[i++]);
  }
  return out;
}

TEST(DrawScreen, WithoutColorIsThePinnedScreenWithoutSgr) {
  for (const PinnedScreen& screen : PinnedScreens()) {
    FillFromScreen(screen);
    std::string plain = WithoutSgr(screen.bytes);
    ASSERT_LT(plain.size(), screen.bytes.size()) << screen.key;
    EXPECT_EQ(CaptureStdout([] { DrawScreen(Palette::kNone); }), plain) << screen.key;
  }
}

TEST(WriteText, FiveLinesOfIconAndValue) {
  FillScreen("Arch Linux");
  FillFieldNeutralized(HostText, "evil\x1b[2J");
  FillFieldNeutralized(MemoryText, "");
  EXPECT_EQ(CaptureStdout(WriteText),
            "\xEF\x84\x89 Arch Linux\n"
            "\xEE\x82\xA2 evil?[2J\n"
            "\xEE\x9C\x92 Linux  6.1.0-18-amd64\n"
            "\xEE\x8E\x86 3 days, 04:45:06\n"
            "\xEF\x8B\x9B \n");
}

TEST(ScreenColumns, WidestOfLogoValuesAndPalette) {
  // The palette ends at column 42; a value of n characters at column 21 + n.
  FillScreen("Arch Linux");
  EXPECT_EQ(ScreenColumns(), 42);
  FillFieldNeutralized(HostText, std::string(40, 'h'));
  EXPECT_EQ(ScreenColumns(), 61);
  // Characters, not bytes: 30 two-byte letters are 30 columns.
  FillScreen("Arch Linux");
  std::string letters;
  for (int i = 0; i < 30; ++i) {
    letters += "\xC3\xA9";
  }
  FillFieldNeutralized(KernelText, letters.substr(0, 40));
  EXPECT_EQ(ScreenColumns(), 42);
  FillFieldNeutralized(KernelText, "caf\xC3\xA9 " + std::string(24, 'k'));
  EXPECT_EQ(ScreenColumns(), 21 + 29);
  // Columns, not characters: 13 CJK characters take 26.
  FillScreen("Arch Linux");
  std::string cjk;
  for (int i = 0; i < 13; ++i) {
    cjk += "\xE4\xB8\xAD";
  }
  FillFieldNeutralized(HostText, cjk);
  EXPECT_EQ(ScreenColumns(), 21 + 26);
  // A NUL inside a value is "?" in the inline picture, a column like any
  // other; only the padding after the value takes none.
  FillScreen("Arch Linux");
  FillFieldNeutralized(HostText, std::string(30, 'h') + '\0' + std::string(9, 'h'));
  EXPECT_EQ(ScreenColumns(), 21 + 40);
  FillFieldNeutralized(HostText, std::string("\0\0\0", 3) + std::string(20, 'h'));
  EXPECT_EQ(ScreenColumns(), 21 + 23);
}

// The light palette is the pinned screen with every 97 drawn as 39, every
// 91 to 96 as 31 to 36 and 37 as 90, and not a byte else.
TEST(DrawScreen, LightIsThePinnedScreenWithNormalColours) {
  for (const PinnedScreen& screen : PinnedScreens()) {
    FillFromScreen(screen);
    std::string light = screen.bytes;
    for (auto [from, to] : {std::pair<std::string, std::string>{"\x1b[97m", "\x1b[39m"},
                            {"\x1b[91m", "\x1b[31m"},
                            {"\x1b[92m", "\x1b[32m"},
                            {"\x1b[93m", "\x1b[33m"},
                            {"\x1b[94m", "\x1b[34m"},
                            {"\x1b[95m", "\x1b[35m"},
                            {"\x1b[96m", "\x1b[36m"},
                            {"\x1b[37m", "\x1b[90m"}}) {
      for (std::size_t at = light.find(from); at != std::string::npos;
           at = light.find(from, at + to.size())) {
        light.replace(at, from.size(), to);
      }
    }
    ASSERT_NE(light, screen.bytes) << screen.key;
    std::string drawn = CaptureStdout([] { DrawScreen(Palette::kLight); });
    EXPECT_EQ(drawn, light) << screen.key;
    // No bright colour is left but grey and the two the terminal does not
    // know.
    for (std::size_t at = drawn.find("\x1b[9"); at != std::string::npos;
         at = drawn.find("\x1b[9", at + 1)) {
      std::string code = drawn.substr(at + 2, 3);
      EXPECT_TRUE(code == "90m" || code == "98m" || code == "99m") << screen.key << ": " << code;
    }
  }
}

// A blank shows no colour: the screen paints the logo's spaces in its
// colour, the inline picture leaves them out or writes them uncoloured.
void ForgetColorsOfBlanks(testing::Cells& cells) {
  for (std::vector<testing::Cell>& row : cells) {
    for (testing::Cell& cell : row) {
      if (cell.character == " ") {
        cell.color.clear();
      }
    }
  }
}

// The screen's rows 1 to 9 that show anything, cell by cell with their
// colours, are the inline picture's rows drawn at the top of a clear window.
void ExpectInlineShowsTheScreen(Palette palette, const std::string& name) {
  using testing::RenderCells;
  std::string screen = CaptureStdout([&] { DrawScreen(palette); });
  std::string picture = CaptureStdout([&] { DrawInline(palette); });
  testing::Cells want = RenderCells(screen, 10);
  testing::Cells got = RenderCells(picture, 10);
  ForgetColorsOfBlanks(want);
  ForgetColorsOfBlanks(got);
  const std::vector<testing::Cell> blank_row(want[0].size());
  std::size_t first = 0;
  while (first < 9 && want[first] == blank_row) {
    ++first;
  }
  std::size_t last = 9;
  while (last > first && want[last - 1] == blank_row) {
    --last;
  }
  for (std::size_t row = first; row < 9; ++row) {
    const std::vector<testing::Cell>& shown = got[row - first];
    EXPECT_EQ(shown, want[row]) << name << ", screen row " << row + 1 << ":\n got  "
                                << testing::RowText(shown) << "\n want "
                                << testing::RowText(want[row]);
  }
  // The picture's rows, then one empty line, and nothing after it.
  EXPECT_EQ(std::count(picture.begin(), picture.end(), '\n'),
            static_cast<std::ptrdiff_t>(last - first + 1))
      << name;
  EXPECT_TRUE(picture.ends_with("\n\n")) << name;
  EXPECT_FALSE(picture.ends_with("\n\n\n")) << name;
}

TEST(DrawInline, TheScreensRowsThatShowAnything) {
  for (const PinnedScreen& screen : PinnedScreens()) {
    FillFromScreen(screen);
    for (Palette palette : {Palette::kDark, Palette::kLight, Palette::kNone}) {
      ExpectInlineShowsTheScreen(
          palette, screen.key + " palette " + std::to_string(static_cast<int>(palette)));
    }
  }
  // Empty values, and values at their full size: Pop!_OS's drawing is wider
  // than the icons' column, and a value covers part of it.
  FillScreen("Pop!_OS " + std::string(40, 'p'));
  FillFieldNeutralized(HostText, "");
  FillFieldNeutralized(KernelText, "  ");
  FillFieldNeutralized(MemoryText, std::string(20, 'm'));
  ExpectInlineShowsTheScreen(Palette::kDark, "full and empty values");
  // Two columns a character, and trailing blanks.
  FillScreen("Arch Linux   ");
  FillFieldNeutralized(HostText, "\xE4\xB8\xAD\xE6\x96\x87 box");
  ExpectInlineShowsTheScreen(Palette::kDark, "wide characters");
}

// Lines of text and colours alone, placed by spaces: no byte is ESC but in
// an SGR sequence, no line ends in a blank, and each coloured line resets
// its rendition before its end.
TEST(DrawInline, LinesOfTextAndColoursAlone) {
  for (const Logo& logo : Logos()) {
    FillScreen("Some OS  ");
    DistroLogo = &logo;
    FillFieldNeutralized(HostText, "");
    for (Palette palette : {Palette::kDark, Palette::kLight, Palette::kNone}) {
      std::string picture = CaptureStdout([&] { DrawInline(palette); });
      EXPECT_EQ(picture.find('\0'), std::string::npos);
      for (std::size_t at = picture.find('\x1b'); at != std::string::npos;
           at = picture.find('\x1b', at + 1)) {
        std::size_t end = picture.find_first_not_of("0123456789", at + 2);
        ASSERT_NE(end, std::string::npos);
        EXPECT_TRUE(picture.compare(at, 2, "\x1b[") == 0 && picture[end] == 'm' &&
                    palette != Palette::kNone)
            << logo.key << ": " << ::testing::PrintToString(picture.substr(at, end + 1 - at));
      }
      std::size_t begin = 0;
      for (std::size_t end = picture.find('\n'); end != std::string::npos;
           begin = end + 1, end = picture.find('\n', begin)) {
        std::string_view line(picture.data() + begin, end - begin);
        EXPECT_FALSE(line.ends_with(" ")) << logo.key << ": [" << line << "]";
        if (palette != Palette::kNone && line.find('\x1b') != std::string_view::npos) {
          EXPECT_TRUE(line.ends_with("\x1b[0m")) << logo.key << ": [" << line << "]";
        }
      }
    }
  }
}

// A NUL inside a value, which the screen's terminal would not show, is "?"
// in the inline picture and the text form; the padding is never written.
TEST(DrawInline, NulInsideAValueIsAQuestionMark) {
  FillScreen("Arch Linux");
  FillFieldNeutralized(DistroText, std::string("Ar\0ch", 5));
  FillFieldNeutralized(HostText, std::string("bo\0x", 4));
  std::string picture = CaptureStdout([] { DrawInline(Palette::kNone); });
  EXPECT_EQ(picture.find('\0'), std::string::npos);
  EXPECT_NE(picture.find("Ar?ch\n"), std::string::npos) << ::testing::PrintToString(picture);
  EXPECT_NE(picture.find("bo?x\n"), std::string::npos) << ::testing::PrintToString(picture);
  std::string text = CaptureStdout(WriteText);
  EXPECT_EQ(text.find('\0'), std::string::npos);
  EXPECT_NE(text.find(" Ar?ch\n"), std::string::npos);
  EXPECT_NE(text.find(" bo?x\n"), std::string::npos);
  // The screen keeps the bytes and the padding, as a terminal shows them.
  EXPECT_NE(CaptureStdout(Draw).find(std::string("bo\0x\0", 5)), std::string::npos);
}

TEST(DrawInline, OutputFailureIsAnIoFailure) {
  FillScreen("Arch Linux");
  EXPECT_THROW(testing::WithStdoutAt("/dev/full", [] { DrawInline(); }), IoFailure);
}

}  // namespace
}  // namespace blinkfetch
