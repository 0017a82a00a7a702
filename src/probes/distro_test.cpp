// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "probes/probes.h"
#include "test_support.h"

namespace blinkfetch {
namespace {

// text as UTF-16 little-endian with its byte-order mark.
std::string Utf16Le(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

struct DistroCase {
  const char* name;
  std::string os_release;
  std::string expected;
  friend void PrintTo(const DistroCase& c, std::ostream* os) { *os << c.name; }
};

class DistroNameTest : public ::testing::TestWithParam<DistroCase> {};

TEST_P(DistroNameTest, Name) {
  EXPECT_EQ(DistroName(LineList::FromBytes(GetParam().os_release)), GetParam().expected);
}

const DistroCase kDistroCases[] = {
    {"PrettyName", "PRETTY_NAME=\"Arch Linux\"\n", "Arch Linux"},
    // PRETTY_NAME is the display name, whatever other *_NAME keys follow it.
    {"PrettyNameBeforeVendorName",
     "NAME=\"Rocky Linux\"\nPRETTY_NAME=\"Rocky Linux 9.5 (Blue Onyx)\"\n"
     "VENDOR_NAME=\"RESF\"\n",
     "Rocky Linux 9.5 (Blue Onyx)"},
    {"PrettyNameBeforeUbuntuAndBootloaderNames",
     "PRETTY_NAME=\"elementary OS 7 Horus\"\nUBUNTU_NAME=\"Ubuntu\"\n"
     "BOOTLOADER_NAME=\"Boot Menu\"\n",
     "elementary OS 7 Horus"},
    {"PrettyNameAfterVendorName", "VENDOR_NAME=\"Example Co\"\nPRETTY_NAME=\"Example OS\"\n",
     "Example OS"},
    {"UnquotedPrettyName", "NAME=EndeavourOS\nPRETTY_NAME=EndeavourOS\nID=endeavouros\n",
     "EndeavourOS"},
    {"UnquotedPrettyNameWithBlanks", "PRETTY_NAME=Wind River Linux 7.0.0.2\n",
     "Wind River Linux 7.0.0.2"},
    {"SingleQuotedPrettyName", "PRETTY_NAME='Single Quoted OS'\n", "Single Quoted OS"},
    {"SingleQuotedKeepsInnerDoubleQuotes", "PRETTY_NAME='The \"Best\" OS'\n", "The \"Best\" OS"},
    {"UnclosedSingleQuote", "PRETTY_NAME='Open\n", "Open"},
    {"LastPrettyNameWins", "PRETTY_NAME=\"First\"\nPRETTY_NAME=\"Second\"\n", "Second"},
    {"BlanksBeforePrettyName", " \tPRETTY_NAME=\"Indented\"\n", "Indented"},
    // Bare, so that no quoted *_NAME= rule can stand in for it.
    {"TabBeforeBarePrettyName", "\tPRETTY_NAME=Tabbed OS\nNAME=Other\n", "Tabbed OS"},
    {"CommentedPrettyNameIsNoAssignment", "PRETTY_NAME=\"Current OS\"\n#PRETTY_NAME=\"Old OS\"\n",
     "Current OS"},
    {"PrettyNameInsideAnotherKeyIsNoAssignment",
     "PRETTY_NAME=\"Ubuntu Based\"\nUBUNTU_PRETTY_NAME=\"Ubuntu 22.04\"\n", "Ubuntu Based"},
    {"EmptyPrettyNameGivesEmptyText", "VENDOR_NAME=\"Example Co\"\nPRETTY_NAME=\n", ""},
    {"EmptyQuotedPrettyName", "PRETTY_NAME=\"\"\n", ""},
    {"PrettyNameWithCrLf", "NAME=\"x\"\r\nPRETTY_NAME=\"Slackware 15.0 x86_64\"\r\n",
     "Slackware 15.0 x86_64"},
    {"Utf16WithCrOnly", Utf16Le(u"ID=x\rPRETTY_NAME=\"Pop!_OS \u00e9\"\r"), "Pop!_OS \xC3\xA9"},
    {"CrOnlyLines", "NAME=\"x\"\rPRETTY_NAME=\"Artix Linux\"\rID=artix\r", "Artix Linux"},
    {"Utf8Mark", "\xEF\xBB\xBFPRETTY_NAME=\"Arch Linux\"\n", "Arch Linux"},
    // Without a PRETTY_NAME line, the last quoted *_NAME= line with at least
    // six characters before the marker gives the name.
    {"NameAloneIsNoQuotedNameKey", "CPE_NAME=\"x\"\nNAME=\"Arch Linux\"\n", "Arch Linux"},
    {"ShortKeyDoesNotQualify", "CPE_NAME=\"x\"\n", ""},
    {"VendorNameWithoutPrettyName", "NAME=\"x\"\nVENDOR_NAME=\"Example Co\"\n", "Example Co"},
    {"UnquotedOtherKeyDoesNotQualify", "VENDOR_NAME=Example\n", ""},
    {"CommentedPrettyNameAlone", "NAME=\"x\"\n#PRETTY_NAME=\"Old OS\"\n", "Old OS"},
    // The value is what follows the marker, whatever the key's length.
    {"LongerKey", "SOME_LONGER_NAME=\"abc\"\n", "abc"},
    {"LastQualifyingLineWins", "VENDOR_NAME=\"First Co\"\nBOOTLOADER_NAME=\"Loader\"\n", "Loader"},
    {"InnerQuotesRemoved", "PRETTY_NAME=\"My \"Special\" OS\"\n", "My Special OS"},
    {"LeadingBlanksCount", "     X_NAME=\"abc\"\n", "abc"},
    {"FiveBeforeMarker", "    X_NAME=\"abc\"\n", ""},
    {"FirstMarkerDecides", "ID_NAME=\"a\" VENDOR_NAME=\"b\"\n", ""},
    // When neither rule gives a text, the last NAME= line does, its value
    // read as PRETTY_NAME's is.
    {"BareNameWithBlanks", "ID=guix\nNAME=Guix System\n", "Guix System"},
    {"SingleQuotedNameAfterEmptyVendorName",
     "VENDOR_NAME=\"\"\nNAME='Chrome OS'\n#NAME=\"Commented OS\"\n", "Chrome OS"},
    {"QuotedNameKeyBeatsName", "VENDOR_NAME=\"Example Co\"\nNAME=\"Nexus\"\n", "Example Co"},
    {"PrettyNameBeatsName", "NAME=\"Fedora\"\nPRETTY_NAME=\"Fedora Linux 40\"\n",
     "Fedora Linux 40"},
    {"LastNameWins", "NAME=\"First\"\nNAME=Second\n", "Second"},
    {"BlanksBeforeName", " \tNAME=\"Indented \"OS\"\"\n", "Indented OS"},
    {"NameInsideAnotherKeyIsNoAssignment", "CODENAME=x\nNAME=KDE\nX_NAME=y\n", "KDE"},
    {"Empty", "", ""},
    {"NothingNamesTheSystem", "ID=arch\nVERSION_ID=1\n", ""},
};

INSTANTIATE_TEST_SUITE_P(Files, DistroNameTest, ::testing::ValuesIn(kDistroCases),
                         [](const auto& test) { return std::string(test.param.name); });

// /etc/os-release, or /usr/lib/os-release when the first cannot be opened.
// The lines are found eight bytes at a time: wherever a line starts or
// ends against those eight, and whatever line ends come before it, it is
// read, once, whole.
TEST(ReadOsRelease, LinesAtEveryOffset) {
  for (std::size_t pad = 0; pad < 20; ++pad) {
    for (std::string_view ends : {"\n", "\r\n", "\r", "\n\r"}) {
      auto make = [&](std::string_view pretty_key) {
        std::string text;
        for (std::size_t i = 0; i < pad; ++i) {
          text.append(ends);
        }
        text.append("#").append(pad, 'c').append(ends);
        text.append(pad % 3, ' ').append(pretty_key).append("=\"N").append(pad, 'n');
        text.append("\"").append(ends).append("X_NAME=\"no\" VENDOR_NAME=\"V\"").append(ends);
        text.append("ID=debian").append(ends).append(pad, '\n').append("ID_LIKE=");
        return text.append(pad, 'l');
      };
      std::string text = make("PRETTY_NAME");
      std::string shown = ::testing::PrintToString(text);
      LineList list = LineList::FromBytes(text);
      DistroReading reading = ReadOsRelease(list);
      EXPECT_EQ(reading.name, std::string("N").append(pad, 'n')) << shown;
      EXPECT_EQ(reading.id, "debian") << shown;
      EXPECT_EQ(reading.id_like, std::string(pad, 'l')) << shown;
      // Without PRETTY_NAME: the first marker of a line decides, and the
      // key before it, "X", is too short.
      LineList without = LineList::FromBytes(make("PRETTY"));
      EXPECT_EQ(ReadOsRelease(without).name, "") << shown;
      // A last line that starts in the last one to seven bytes, which are
      // read a byte at a time: read after whatever line end, with or without
      // one of its own; a byte inside a line that is none starts no line.
      for (std::string_view last_end : {std::string_view(), ends}) {
        std::string head = text + std::string(ends);
        std::string last = head + "ID=ol" + std::string(last_end);
        LineList last_lines = LineList::FromBytes(last);
        EXPECT_EQ(ReadOsRelease(last_lines).id, "ol") << ::testing::PrintToString(last);
        for (std::string_view inside : {"#ID=mx", "X_ID=mx"}) {
          std::string no_line = head + std::string(inside) + std::string(last_end);
          LineList no_line_lines = LineList::FromBytes(no_line);
          EXPECT_EQ(ReadOsRelease(no_line_lines).id, "debian") << ::testing::PrintToString(no_line);
        }
      }
    }
  }
}

TEST(ReadDistro, TheSystemFileThenTheVendorFile) {
  testing::TempDir dir;
  std::string etc = dir.PathOf("etc-os-release");
  std::string usr_lib = dir.PathOf("usr-lib-os-release");
  auto read = [&] { return ReadDistroFrom(etc.c_str(), usr_lib.c_str()).name; };
  EXPECT_EQ(read(), "Unknown");  // neither there
  dir.Write("usr-lib-os-release", "PRETTY_NAME=\"Vendor OS\"\n");
  EXPECT_EQ(read(), "Vendor OS");
  // Refused as no regular file, like a missing one.
  ASSERT_EQ(::mkdir(etc.c_str(), 0755), 0);
  EXPECT_EQ(read(), "Vendor OS");
  ASSERT_EQ(::rmdir(etc.c_str()), 0);
  // A file that opens is read, even when it names nothing.
  dir.Write("etc-os-release", "NAME=\"Arch Linux\"\nPRETTY_NAME=\"Arch Linux\"\n");
  EXPECT_EQ(read(), "Arch Linux");
  // One that names nothing gets os-release(5)'s default name; the vendor
  // file does not stand in for it.
  dir.Write("etc-os-release", "");
  EXPECT_EQ(read(), "Linux");
}

// A file that opens but whose lines give no name shows "Linux".
TEST(ReadDistro, FileNamingNothingIsLinux) {
  const std::pair<const char*, const char*> cases[] = {
      {"Empty", ""},
      {"OnlyLineEnds", "\n\r\n"},
      {"EmptyQuotedPrettyName", "PRETTY_NAME=\"\"\n"},
      {"EmptyPrettyNameBeforeName", "PRETTY_NAME=\nNAME=Other\n"},
      {"ShellScriptThatPrintsTheFile",
       "#!/bin/bash\necho \"PRETTY_NAME=\\\"$(. /etc/VERSION && printf '%s' \\\"$os\\\")\\\"\"\n"},
      {"NoNameKeys", "ID=x\nVERSION_ID=1\n"},
  };
  testing::TempDir dir;
  for (auto [name, content] : cases) {
    std::string path = dir.Write(name, content);
    EXPECT_EQ(ReadDistroFrom(path.c_str(), "/nonexistent").name, "Linux") << name;
  }
}

}  // namespace
}  // namespace blinkfetch
