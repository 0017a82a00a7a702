#include <gtest/gtest.h>

#include <string>

#include "app/app.h"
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
      {"\x9B", "\x9B"},  // a lone byte of 0x80 to 0x9F is no UTF-8 control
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

void FillScreen(const std::string& distro) {
  FillField(DistroText, distro);
  FillField(HostText, "box");
  FillField(KernelText, "Linux  6.1.0-18-amd64");
  FillField(UptimeText, "3 days, 04:05:06");
  FillField(MemoryText, "3.54GB / 15.56GB");
}

TEST(DrawScreen, WholeStreamByteForByte) {
  FillScreen("Arch Linux");
  std::string expected = "\x1b[2J\x1b[H" + CaptureStdout(DrawArchLogo) +
                         "\x1b[93m"
                         "\x1b[2;20H\xEF\x84\x89"
                         "\x1b[3;20H\xEE\x82\xA2"
                         "\x1b[4;20H\xEE\x9C\x92"
                         "\x1b[5;20H\xEE\x8E\x86"
                         "\x1b[6;20H\xEF\x8B\x9B"
                         "\x1b[97m"
                         "\x1b[2;22HArch Linux" +
                         Nuls(30) +
                         "\n"
                         "\x1b[3;22Hbox" +
                         Nuls(37) + "\x1b[4;22HLinux  6.1.0-18-amd64" + Nuls(19) +
                         "\x1b[5;22H3 days, 04:05:06" + Nuls(4) + "\x1b[6;22H3.54GB / 15.56GB" +
                         Nuls(4);
  const char* palette_codes[] = {"91", "92", "93", "94", "95", "96",
                                 "97", "98", "99", "90", "91", "92"};
  for (int i = 0; i < 12; ++i) {
    expected +=
        "\x1b[7;" + std::to_string(20 + 2 * i) + "H\x1b[" + palette_codes[i] + "m\xE2\x96\x84\n";
  }
  expected += "\x1b[0m\x1b[10;1H";
  EXPECT_EQ(CaptureStdout(DrawScreen), expected);
}

TEST(DrawScreen, LengthDependsOnlyOnTheLogo) {
  const std::pair<const char*, std::size_t> cases[] = {
      {"Arch Linux", 597}, {"Artix Linux", 576}, {"Pop!_OS 22.04 LTS", 655}, {"Debian", 599},
      {"", 599},
  };
  for (auto [distro, length] : cases) {
    FillScreen(distro);
    EXPECT_EQ(CaptureStdout(DrawScreen).size(), length) << distro;
  }
}

TEST(DrawScreen, NameCutAtFortyBytesKeepsItsKey) {
  FillScreen(std::string(60, 'x'));
  std::string out = CaptureStdout(DrawScreen);
  EXPECT_NE(out.find("\x1b[2;22H" + std::string(40, 'x') + "\n"), std::string::npos);
}

TEST(DrawScreen, OutputFailureStopsTheScreen) {
  FillScreen("Arch Linux");
  EXPECT_THROW(testing::WithStdoutAt("/dev/full", DrawScreen), IoFailure);
}

}  // namespace
}  // namespace blinkfetch
