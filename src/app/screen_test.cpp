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

TEST(NeutralizeControls, Cases) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain text", "plain text"},
      {"\x1b]0;pwned\x07", "?]0;pwned?"},
      {"a\tb\nc\rd\x7f", "a?b?c?d?"},
      {"\x01\x1f", "??"},
      {Nuls(3), Nuls(3)},
      {"\xC2\x9B"
       "2J",
       "??2J"},  // C1 control sequence introducer
      {"\xC2\x80\xC2\x9F", "????"},
      {"\xC2\xA0\xC2\xA9", "\xC2\xA0\xC2\xA9"},  // printable Latin-1 range stays
      {"caf\xC3\xA9 \xE2\x96\x84", "caf\xC3\xA9 \xE2\x96\x84"},
      {"\xC2", "\xC2"},
      // Raw C1 bytes outside a UTF-8 sequence, which 8-bit terminals obey:
      // 0x9B is CSI.
      {"\x9B"
       "2J",
       "?2J"},
      {"a\x85\x80\x9F", "a???"},
      {"\xC0\x9B", "\xC0?"},            // C0 never leads a sequence
      {"\xE0\x80\x80", "\xE0??"},       // overlong form
      {"\xED\xA0\x80", "\xED\xA0?"},    // a surrogate
      {"\xF4\x90\x80\x80", "\xF4???"},  // beyond U+10FFFF
      // Overlong forms and a lead byte beyond U+10FFFF: no byte of these is
      // part of a character, so every one from 0x80 to 0x9F goes.
      {"\xC1\x9B", "\xC1?"},
      {"\xE0\x9F\x9B", "\xE0??"},
      {"\xF0\x8F\x9B\x80", "\xF0???"},
      {"\xF5\x9B\x80\x80", "\xF5???"},
      {"\xE2\x9B", "\xE2?"},  // cut short
      {"\xE2\x9Bx", "\xE2?x"},
      {"\xA0\xFF\xFE", "\xA0\xFF\xFE"},  // stray bytes that no terminal obeys stay
      // Well-formed sequences whose continuation bytes lie in 0x80 to 0x9F
      // pass unchanged.
      {"\xE2\x80\x94", "\xE2\x80\x94"},          // U+2014 em dash
      {"\xE2\x9B\x84", "\xE2\x9B\x84"},          // U+26C4 snowman
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // U+1F600
      {"\xC3\x80\xC3\x9F", "\xC3\x80\xC3\x9F"},  // U+00C0, U+00DF
      {"\xED\x9F\xBF", "\xED\x9F\xBF"},          // U+D7FF
      {"\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},  // U+10FFFF
      {"\xEF\x84\x89", "\xEF\x84\x89"},          // U+F109, an icon
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(NeutralizeControls(text), expected) << ::testing::PrintToString(text);
  }
}

TEST(FillField, CutsAndPads) {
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
    FillField(field, text);
    EXPECT_EQ(std::string(field.data(), field.size()), expected) << ::testing::PrintToString(text);
  }
  ShortField short_field;
  FillField(short_field, "1024.00GB / 1024.00GB");
  EXPECT_EQ(std::string(short_field.data(), short_field.size()), "1024.00GB / 1024.00G");
}

void Draw() { DrawScreen(); }

// The values the pinned screens show, for the tests that draw other names.
void FillScreen(const std::string& distro) {
  FillField(DistroText, distro);
  FillField(HostText, "box");
  FillField(KernelText, "Linux  6.1.0-18-amd64");
  FillField(UptimeText, "3 days, 04:45:06");
  FillField(MemoryText, "0.10GB / 23.54GB");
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

// Fills the display buffers with the values a pinned screen shows.
void FillFromScreen(const std::string& screen) {
  FillField(DistroText, FieldOnScreen(screen, 2, 40));
  FillField(HostText, FieldOnScreen(screen, 3, 40));
  FillField(KernelText, FieldOnScreen(screen, 4, 40));
  FillField(UptimeText, FieldOnScreen(screen, 5, 20));
  FillField(MemoryText, FieldOnScreen(screen, 6, 20));
}

std::string KeyOf(const Logo& logo) { return logo.key.empty() ? "default" : std::string(logo.key); }

// Every logo has its pinned screen, and the name on each pinned screen
// selects that screen's logo.
TEST(PinnedScreens, OneForEveryLogo) {
  std::vector<std::string> keys;
  for (const Logo& logo : Logos()) {
    keys.push_back(KeyOf(logo));
  }
  std::sort(keys.begin(), keys.end());
  std::vector<std::string> pinned;
  for (const PinnedScreen& screen : PinnedScreens()) {
    pinned.push_back(screen.key);
    FillFromScreen(screen.bytes);
    EXPECT_EQ(KeyOf(SelectLogo(std::string_view(DistroText.data(), DistroText.size()))),
              screen.key);
  }
  EXPECT_EQ(pinned, keys) << "after adding a logo, add its name to LOGO_NAMES in "
                             "tests/e2e/fixtures.py and run tests/update_screens.sh";
}

// Every byte of each logo's screen, drawing, colours and cursor moves
// included. After a deliberate change, tests/update_screens.sh pins anew.
TEST(DrawScreen, MatchesThePinnedScreens) {
  for (const PinnedScreen& screen : PinnedScreens()) {
    FillFromScreen(screen.bytes);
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
    std::string distro = logo.key.empty() ? "Debian" : std::string(logo.key);
    std::size_t length = kBytesBesideTheLogo + ("\x1b[" + std::to_string(logo.color) + "m").size() +
                         logo.lines.size() * (logo.lines[0].size() + 1);
    for (const std::string& value : {std::string(), std::string(60, 'v')}) {
      FillField(DistroText, distro + " " + value);
      for (std::span<char> field : {std::span<char>(HostText), std::span<char>(KernelText),
                                    std::span<char>(UptimeText), std::span<char>(MemoryText)}) {
        FillField(field, value);
      }
      EXPECT_EQ(CaptureStdout(Draw).size(), length) << distro << " + " << value.size();
    }
  }
  for (const PinnedScreen& screen : PinnedScreens()) {
    FillFromScreen(screen.bytes);
    FillField(HostText, "");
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
    FillFromScreen(screen.bytes);
    std::string plain = WithoutSgr(screen.bytes);
    ASSERT_LT(plain.size(), screen.bytes.size()) << screen.key;
    EXPECT_EQ(CaptureStdout([] { DrawScreen(false); }), plain) << screen.key;
  }
}

TEST(WriteText, FiveLinesOfIconAndValue) {
  FillScreen("Arch Linux");
  FillField(HostText, "evil\x1b[2J");
  FillField(MemoryText, "");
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
  FillField(HostText, std::string(40, 'h'));
  EXPECT_EQ(ScreenColumns(), 61);
  // Characters, not bytes: 30 two-byte letters are 30 columns.
  FillScreen("Arch Linux");
  std::string letters;
  for (int i = 0; i < 30; ++i) {
    letters += "\xC3\xA9";
  }
  FillField(KernelText, letters.substr(0, 40));
  EXPECT_EQ(ScreenColumns(), 42);
  FillField(KernelText, "caf\xC3\xA9 " + std::string(24, 'k'));
  EXPECT_EQ(ScreenColumns(), 21 + 29);
}

struct FormCase {
  const char* name;
  const char* no_color;
  const char* term;
  bool is_terminal;
  int rows;
  int columns;
  ScreenForm form;
  friend void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }
};

class ChooseFormTest : public ::testing::TestWithParam<FormCase> {};

// The screen needs 51 columns here, as for "Debian GNU/Linux 12 (bookworm)".
TEST_P(ChooseFormTest, Form) {
  const FormCase& c = GetParam();
  EXPECT_EQ(ChooseForm(false, c.no_color, c.term, {c.is_terminal, c.rows, c.columns}, 51), c.form);
  // --plain always gives the text.
  EXPECT_EQ(ChooseForm(true, c.no_color, c.term, {c.is_terminal, c.rows, c.columns}, 51),
            ScreenForm::kText);
}

constexpr ScreenForm kScreen = ScreenForm::kScreen;
constexpr ScreenForm kNoColor = ScreenForm::kScreenWithoutColor;
constexpr ScreenForm kText = ScreenForm::kText;
constexpr const char* kXterm = "xterm-256color";

const FormCase kFormCases[] = {
    {"Terminal80x24", nullptr, kXterm, true, 24, 80, kScreen},
    {"TerminalSizeUnknown", nullptr, kXterm, true, 0, 0, kScreen},
    {"TerminalRowsUnknown", nullptr, kXterm, true, 0, 40, kText},
    {"TerminalColumnsUnknown", nullptr, kXterm, true, 8, 0, kText},
    {"Terminal40x24", nullptr, kXterm, true, 24, 40, kText},
    {"Terminal80x8", nullptr, kXterm, true, 8, 80, kText},
    {"TerminalJustBigEnough", nullptr, kXterm, true, 10, 51, kScreen},
    {"TerminalOneColumnShort", nullptr, kXterm, true, 10, 50, kText},
    {"TermUnset", nullptr, nullptr, true, 24, 80, kText},
    {"TermEmpty", nullptr, "", true, 24, 80, kText},
    {"TermDumb", nullptr, "dumb", true, 24, 80, kText},
    {"TermDumbSizeUnknown", nullptr, "dumb", true, 0, 0, kText},
    {"NoColorEmptyIsUnset", "", kXterm, true, 24, 80, kScreen},
    {"NoColor", "1", kXterm, true, 24, 80, kNoColor},
    {"NoColorAnyValue", "false", kXterm, true, 0, 0, kNoColor},
    {"NoColorOnASmallTerminal", "1", kXterm, true, 24, 40, kText},
    {"NoColorOnADumbTerminal", "1", "dumb", true, 24, 80, kText},
    // A pipe or a file keeps the screen, whatever TERM and the size say.
    {"PipeTermDumb", nullptr, "dumb", false, 0, 0, kScreen},
    {"PipeTermUnset", nullptr, nullptr, false, 0, 0, kScreen},
    {"PipeTermEmpty", nullptr, "", false, 0, 0, kScreen},
    {"PipeXterm", nullptr, kXterm, false, 0, 0, kScreen},
    {"PipeNoColor", "1", nullptr, false, 0, 0, kNoColor},
    {"PipeNoColorEmpty", "", "dumb", false, 0, 0, kScreen},
};

INSTANTIATE_TEST_SUITE_P(Circumstances, ChooseFormTest, ::testing::ValuesIn(kFormCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace blinkfetch
