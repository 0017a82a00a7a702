// SPDX-License-Identifier: MIT
#include "app/terminal_fit.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <string>

namespace blinkfetch {

void PrintTo(const Look& look, std::ostream* os) {
  const char* forms[] = {"screen", "inline", "text"};
  const char* palettes[] = {"no colour", "dark", "light"};
  *os << forms[static_cast<int>(look.form)] << " in " << palettes[static_cast<int>(look.palette)];
}

namespace {

struct LookCase {
  const char* name;
  const char* no_color;
  const char* term;
  bool is_terminal;
  int rows;
  int columns;
  Look look;  // without options
  friend void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }
};

class ChooseLookTest : public ::testing::TestWithParam<LookCase> {};

constexpr Look kScreen = {Form::kScreen, Palette::kDark};
constexpr Look kNoColor = {Form::kScreen, Palette::kNone};
constexpr Look kText = {Form::kText, Palette::kNone};
constexpr const char* kXterm = "xterm-256color";

// The picture needs 51 columns here, as for "Debian GNU/Linux 12 (bookworm)".
TEST_P(ChooseLookTest, EveryCombinationOfOptions) {
  const LookCase& c = GetParam();
  Surroundings surroundings{c.no_color, c.term, nullptr, {c.is_terminal, c.rows, c.columns}};
  for (int bits = 0; bits < 8; ++bits) {
    Options options{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
    Look want = c.look;
    if (options.plain) {
      want = kText;  // --plain always gives the text
    } else if (want.form != Form::kText) {
      if (options.inline_picture) {
        want.form = Form::kInline;
      }
      if (options.light && want.palette == Palette::kDark) {
        want.palette = Palette::kLight;
      }
    }
    EXPECT_EQ(ChooseLook(options, surroundings, 51), want)
        << "inline " << options.inline_picture << ", light " << options.light << ", plain "
        << options.plain;
  }
}

const LookCase kLookCases[] = {
    {"Terminal80x24", nullptr, kXterm, true, 24, 80, kScreen},
    {"TerminalSizeUnknown", nullptr, kXterm, true, 0, 0, kScreen},
    {"TerminalRowsUnknown", nullptr, kXterm, true, 0, 40, kText},
    {"TerminalColumnsUnknown", nullptr, kXterm, true, 8, 0, kText},
    {"Terminal40x24", nullptr, kXterm, true, 24, 40, kText},
    {"Terminal80x8", nullptr, kXterm, true, 8, 80, kText},
    {"Terminal80x9", nullptr, kXterm, true, 9, 80, kText},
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
    // A pipe or a file keeps the picture, whatever TERM and the size say.
    {"PipeTermDumb", nullptr, "dumb", false, 0, 0, kScreen},
    {"PipeTermUnset", nullptr, nullptr, false, 0, 0, kScreen},
    {"PipeTermEmpty", nullptr, "", false, 0, 0, kScreen},
    {"PipeXterm", nullptr, kXterm, false, 0, 0, kScreen},
    {"PipeNoColor", "1", nullptr, false, 0, 0, kNoColor},
    {"PipeNoColorEmpty", "", "dumb", false, 0, 0, kScreen},
};

INSTANTIATE_TEST_SUITE_P(Circumstances, ChooseLookTest, ::testing::ValuesIn(kLookCases),
                         [](const auto& test) { return std::string(test.param.name); });

// A light COLORFGBG is --light; NO_COLOR still wins; the text form stays
// without colour.
TEST(ChooseLook, ColorFgBgAsLight) {
  Surroundings light{nullptr, kXterm, "0;15", {true, 24, 80}};
  EXPECT_EQ(ChooseLook({}, light, 51), (Look{Form::kScreen, Palette::kLight}));
  EXPECT_EQ(ChooseLook({true, false, false}, light, 51), (Look{Form::kInline, Palette::kLight}));
  Surroundings no_color = light;
  no_color.no_color = "1";
  EXPECT_EQ(ChooseLook({}, no_color, 51), kNoColor);
  Surroundings dark = light;
  dark.colorfgbg = "15;0";
  EXPECT_EQ(ChooseLook({}, dark, 51), kScreen);
  Surroundings dumb = light;
  dumb.term = "dumb";
  EXPECT_EQ(ChooseLook({}, dumb, 51), kText);
}

TEST(IsLightBackground, LastFieldSevenOrFifteen) {
  const std::pair<const char*, bool> cases[] = {
      {"0;15", true},
      {"0;7", true},
      {"default;15", true},
      {"0;default;15", true},
      {"12;default;7", true},
      {"15;0", false},
      {"7;0", false},
      {"default;default", false},
      {"0;default;0", false},
      {"0;8", false},
      {"0;1", false},
      {"0;015", true},  // the number, not its spelling
      {"", false},
      {"15", false},  // one field names no background
      {"0;15;", false},
      {";15", false},
      {"0;15x", false},
      {"a;15", false},
      // Four fields are no COLORFGBG at all, light in whichever field.
      {"0;1;2;15", false},
      {"0;0;15;0", false},
      {"0;0;7;0", false},
      {"15;15;15;15", false},
      {"0;15;default;7", false},
      {"0;+15", false},
      {"0; 15", false},
      {"0;1500", false},
      {"garbage", false},
      {nullptr, false},
  };
  for (auto [value, light] : cases) {
    EXPECT_EQ(IsLightBackground(value), light) << (value ? value : "(unset)");
  }
}

TEST(DisplayColumns, AsATerminalCounts) {
  std::string cjk13;
  for (int i = 0; i < 13; ++i) {
    cjk13 += "\xE4\xB8\xAD";  // U+4E2D
  }
  const std::pair<std::string, int> cases[] = {
      {"", 0},
      {"box", 3},
      {std::string("a\0b", 3), 2},
      {"caf\xC3\xA9", 4},
      {"cafe\xCC\x81", 4},  // e and a combining acute accent
      {cjk13, 26},
      {"\xE3\x81\x82\xE3\x82\xA2", 4},  // hiragana, katakana
      {"\xED\x95\x9C\xEA\xB8\x80", 4},  // Hangul syllables
      {"\xEF\xBC\xA1", 2},              // U+FF21 fullwidth A
      {"\xEF\xBD\xA1", 1},              // U+FF61 halfwidth full stop
      {"\xF0\x9F\x98\x80", 2},          // U+1F600
      {"\xF0\xA0\x80\x80", 2},          // U+20000
      {"a\xE2\x80\x8B"
       "b",
       2},                              // zero width space
      {"\xE2\x96\x84", 1},              // U+2584, the palette block
      {"\xEF\x84\x89", 1},              // U+F109, an icon
      {"\xFF\xFE", 2},                  // stray bytes: one replacement each
      {"\x80\x80", 2},                  // continuation bytes alone
      {"\xE4\xB8", 2},                  // a cut character
      {"\xC3\xA9\xCC\x80\xCC\x81", 1},  // two marks on one letter
      {"\xE0\xA6\xAC\xE0\xA6\xBC", 1},  // Bengali ba and U+09BC nukta
      {"\xE0\xAE\x95\xE0\xAF\x8D", 1},  // Tamil ka and U+0BCD virama
      {"\xF0\x9F\xA4\xBB", 1},          // U+1F93B modern pentathlon: neutral
      // Unicode 15, which older C libraries call unassigned.
      {"\xF0\x9F\xAB\xA8", 2},                   // U+1FAE8 shaking face
      {"\xF0\xB1\x8D\x90", 2},                   // U+31350, the first of CJK Extension H
      {"\xF0\xB2\x8E\xAF", 2},                   // U+323AF, its last
      {"a\xF0\x9E\x93\xAC\xF0\x9E\x93\xAF", 1},  // U+1E4EC, U+1E4EF Nag Mundari marks
  };
  for (const auto& [text, columns] : cases) {
    EXPECT_EQ(DisplayColumns(text), columns) << ::testing::PrintToString(text);
  }
}

std::string Utf8(std::uint32_t code_point) {
  std::string out;
  if (code_point < 0x80) {
    out.push_back(static_cast<char>(code_point));
  } else if (code_point < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code_point >> 6)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  } else if (code_point < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code_point >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code_point >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  }
  return out;
}

// Where the table deliberately differs from the C library's wcwidth: the
// ranges, what each gives, and why.
struct WidthException {
  const char* why;
  std::uint32_t first;
  std::uint32_t last;
  int glibc;
  int table;
};

constexpr WidthException kWidthExceptions[] = {
    // Unicode says Cf takes no column; glibc draws these format characters.
    {"soft hyphen, a format character glibc draws", 0x00AD, 0x00AD, 1, 0},
    {"Arabic number signs, prepended format characters", 0x0600, 0x0605, 1, 0},
    {"Arabic end of ayah", 0x06DD, 0x06DD, 1, 0},
    {"Syriac abbreviation mark", 0x070F, 0x070F, 1, 0},
    {"Arabic pound and piastre marks above", 0x0890, 0x0891, 1, 0},
    {"Arabic disputed end of ayah", 0x08E2, 0x08E2, 1, 0},
    {"Kaithi number signs", 0x110BD, 0x110BD, 1, 0},
    {"Kaithi number sign above", 0x110CD, 0x110CD, 1, 0},
    // Unicode gives these Hangul letters (Lo, neutral) a column; glibc
    // joins them to the syllable before.
    {"Hangul jamo vowels and finals", 0x1160, 0x11FF, 0, 1},
    {"Hangul jamo extended-B vowels", 0xD7B0, 0xD7C6, 0, 1},
    {"Hangul jamo extended-B finals", 0xD7CB, 0xD7FB, 0, 1},
    // Wide in glibc's tables, neutral or ambiguous in Unicode's.
    {"circled numbers on black squares", 0x3248, 0x324F, 2, 1},
    {"Yijing hexagram symbols", 0x4DC0, 0x4DFF, 2, 1},
};

// The generated table against the C library's wcwidth under C.UTF-8, code
// point by code point. Where glibc prints nothing (-1: controls, which the
// program shows as "?" before it counts, and what its older Unicode does
// not assign) the table's own count stands; every other difference is one
// of the exceptions above.
TEST(DisplayColumns, AgreesWithTheCLibraryButForNamedExceptions) {
  const char* previous = std::setlocale(LC_CTYPE, nullptr);
  std::string saved = previous != nullptr ? previous : "C";
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) {
    GTEST_SKIP() << "no C.UTF-8 locale";
  }
  int differences = 0;
  for (std::uint32_t code_point = 0; code_point <= 0x10FFFF; ++code_point) {
    if (code_point >= 0xD800 && code_point <= 0xDFFF) {
      continue;  // surrogates are no characters, and have no UTF-8
    }
    int glibc = ::wcwidth(static_cast<wchar_t>(code_point));
    int table = DisplayColumns(Utf8(code_point));
    if (glibc == table || glibc == -1) {
      continue;
    }
    bool excepted = false;
    for (const WidthException& exception : kWidthExceptions) {
      if (code_point >= exception.first && code_point <= exception.last) {
        excepted = glibc == exception.glibc && table == exception.table;
      }
    }
    if (!excepted && ++differences <= 20) {
      ADD_FAILURE() << "U+" << std::hex << code_point << std::dec << ": wcwidth " << glibc
                    << ", table " << table;
    }
  }
  // Each exception still holds, or it is no longer needed.
  for (const WidthException& exception : kWidthExceptions) {
    EXPECT_EQ(::wcwidth(static_cast<wchar_t>(exception.first)), exception.glibc) << exception.why;
    EXPECT_EQ(DisplayColumns(Utf8(exception.first)), exception.table) << exception.why;
  }
  std::setlocale(LC_CTYPE, saved.c_str());
  EXPECT_EQ(differences, 0);
}

}  // namespace
}  // namespace blinkfetch
