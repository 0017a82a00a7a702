#include <gtest/gtest.h>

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
    {"PlainNameDoesNotQualify", "NAME=\"Arch Linux\"\n", ""},
    {"ShortKeyDoesNotQualify", "CPE_NAME=\"x\"\n", ""},
    {"VendorName", "VENDOR_NAME=\"Example Co\"\n", "Example Co"},
    {"UnquotedDoesNotQualify", "PRETTY_NAME=Arch\n", ""},
    // The value is what follows the marker, whatever the key's length.
    {"LongerKey", "SOME_LONGER_NAME=\"abc\"\n", "abc"},
    {"LastOneWins", "PRETTY_NAME=\"Debian GNU/Linux 12\"\nVENDOR_NAME=\"Example Co\"\n",
     "Example Co"},
    {"InnerQuotesRemoved", "PRETTY_NAME=\"My \"Special\" OS\"\n", "My Special OS"},
    {"LeadingBlanksCount", "     X_NAME=\"abc\"\n", "abc"},
    {"FiveBeforeMarker", "    X_NAME=\"abc\"\n", ""},
    {"FirstMarkerDecides", "ID_NAME=\"a\" PRETTY_NAME=\"b\"\n", ""},
    {"Empty", "", ""},
    {"NothingQualifies", "ID=arch\nNAME=Arch\n", ""},
    {"Utf16WithCrOnly", Utf16Le(u"ID=x\rPRETTY_NAME=\"Pop!_OS \u00e9\"\r"), "Pop!_OS \xC3\xA9"},
    {"CrOnlyLines", "NAME=\"x\"\rPRETTY_NAME=\"Artix Linux\"\rID=artix\r", "Artix Linux"},
    {"Utf8Mark", "\xEF\xBB\xBFPRETTY_NAME=\"Arch Linux\"\n", "Arch Linux"},
};

INSTANTIATE_TEST_SUITE_P(Files, DistroNameTest, ::testing::ValuesIn(kDistroCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ReadDistro, MissingFileIsUnknown) {
  testing::TempDir dir;
  EXPECT_EQ(ReadDistroFrom(dir.PathOf("os-release").c_str()), "Unknown");
}

TEST(ReadDistro, ReadsTheFile) {
  testing::TempDir dir;
  std::string path = dir.Write("os-release", "NAME=\"Arch Linux\"\nPRETTY_NAME=\"Arch Linux\"\n");
  EXPECT_EQ(ReadDistroFrom(path.c_str()), "Arch Linux");
}

}  // namespace
}  // namespace blinkfetch
