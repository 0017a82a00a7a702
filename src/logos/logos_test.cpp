// SPDX-License-Identifier: MIT
#include "logos/logos.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/screen.h"
#include "probes/probes.h"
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
      // Everything else gets the default logo: a name alone picks no other.
      {"archlinux something", "default"},
      {"Arch2 Linux", "default"},
      {"Gentoo", "default"},
      {"Debian GNU/Linux 12 (bookworm)", "default"},
      {"Unknown", "default"},
      {"", "default"},
      {" Arch Linux", "default"},
      {std::string(40, '\0'), "default"},
      {"\xC3\x84rch", "default"},
  };
  for (const auto& [name, key] : cases) {
    EXPECT_EQ(SelectLogo(name).key, key) << ::testing::PrintToString(name);
  }
}

TEST(Logos, EveryEntryIsARectangleAndTheDefaultIsLast) {
  std::span<const Logo> logos = Logos();
  ASSERT_FALSE(logos.empty());
  EXPECT_EQ(&logos.back(), &DefaultLogo());
  EXPECT_EQ(DefaultLogo().key, "default");
  std::set<std::string_view> ids;
  for (const Logo& logo : logos) {
    EXPECT_EQ(FindLogo(logo.key), &logo) << logo.key;
    if (&logo != &DefaultLogo()) {
      // Its key and every other ID pick it, and no two logos share an ID.
      EXPECT_EQ(&SelectLogo("x", logo.key, ""), &logo) << logo.key;
      EXPECT_TRUE(ids.insert(logo.key).second) << logo.key;
      for (std::string_view other : logo.also) {
        EXPECT_EQ(&SelectLogo("x", "x", other), &logo) << other;
        EXPECT_TRUE(ids.insert(other).second) << other;
      }
    }
    if (logo.by_name) {
      EXPECT_EQ(LogoKey(logo.key), logo.key) << "a key must be one a name can give";
      EXPECT_EQ(&SelectLogo(logo.key), &logo) << logo.key;
    }
    EXPECT_TRUE((logo.color >= 90 && logo.color <= 97)) << logo.key << ": " << logo.color;
    ASSERT_FALSE(logo.lines.empty()) << logo.key;
    // At most 18 columns and 8 lines keeps the icons' column and the
    // palette's row clear; Pop!_OS's older drawing is 22 wide.
    EXPECT_LE(logo.lines.size(), 8u) << logo.key;
    EXPECT_LE(logo.lines[0].size(), logo.key == "pop" ? 22u : 18u) << logo.key;
    for (std::string_view line : logo.lines) {
      EXPECT_EQ(line.size(), logo.lines[0].size()) << logo.key << ": [" << line << "]";
    }
  }
  EXPECT_EQ(FindLogo("Arch"), nullptr);
  EXPECT_EQ(FindLogo(""), nullptr);
}

struct ChoiceCase {
  const char* name;
  std::string os_release;
  std::string_view key;
  friend void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }
};

class LogoChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

// The logo for an os-release file as the program chooses it: the name as
// the row shows it, then ID and ID_LIKE from the same pass.
std::string_view ChosenKey(const std::string& os_release) {
  LineList list = LineList::FromBytes(os_release);
  DistroReading reading = ReadOsRelease(list);
  LongField row;
  FillFieldNeutralized(row, reading.name);
  return SelectLogo(std::string_view(row.data(), row.size()), reading.id, reading.id_like).key;
}

TEST_P(LogoChoiceTest, Key) { EXPECT_EQ(ChosenKey(GetParam().os_release), GetParam().key); }

std::string ManyWords(int count) {
  std::string words;
  for (int i = 0; i < count; ++i) {
    words.append("w").append(std::to_string(i)).append(" ");
  }
  return words;
}

const ChoiceCase kChoiceCases[] = {
    {"NameBeatsId", "PRETTY_NAME=\"Arch Linux\"\nID=debian\n", "arch"},
    {"NameBeatsIdLike", "PRETTY_NAME=\"Pop!_OS 22.04\"\nID=x\nID_LIKE=\"ubuntu\"\n", "pop"},
    {"RenamedArchByItsId", "PRETTY_NAME=\"Electra OS\"\nID=arch\n", "arch"},
    {"NameOfADrawingIsNotEnough", "PRETTY_NAME=\"Debian GNU/Linux 12\"\nID=x\n", "default"},
    {"IdAlone", "ID=debian\n", "debian"},
    {"IdDoubleQuoted", "ID=\"fedora\"\n", "fedora"},
    {"IdSingleQuoted", "ID='ubuntu'\n", "ubuntu"},
    {"BlanksAroundTheValue", "ID= \"void\"\t\n", "void"},
    {"IdBeforeIdLike", "ID=linuxmint\nID_LIKE=\"ubuntu debian\"\n", "linuxmint"},
    {"IdLikeWhenIdHasNone", "ID=tuxedo\nID_LIKE=\"ubuntu debian\"\n", "ubuntu"},
    {"IdLikeInOrder", "ID=x\nID_LIKE=\"rhel centos fedora\"\n", "rhel"},
    {"IdLikeSecondWord", "ID=tuxedo\nID_LIKE=\"unknown debian\"\n", "debian"},
    {"IdLikeBareWithTabs", "ID=x\nID_LIKE=\tfoo\tgentoo\n", "gentoo"},
    {"NoWordNamesADrawing", "ID=x\nID_LIKE=\"y z\"\n", "default"},
    {"OpenSuseAlias", "ID=\"opensuse-leap\"\nID_LIKE=\"suse opensuse\"\n", "opensuse"},
    {"LastIdWins", "ID=debian\nID=fedora\n", "fedora"},
    {"LastIdLikeWins", "ID=x\nID_LIKE=fedora\nID_LIKE=debian\n", "debian"},
    {"UpperCaseId", "ID=Debian\n", "debian"},
    {"UpperCaseIdLike", "ID=x\nID_LIKE=\"ARCH\"\n", "arch"},
    {"CrLf", "PRETTY_NAME=\"Linux Mint 22\"\r\nID=linuxmint\r\n", "linuxmint"},
    {"LeadingBlanks", "  \tID=gentoo\n", "gentoo"},
    {"BlankBeforeTheEqualsSignIsNoIdLine", "ID =debian\n", "default"},
    {"CommentedIdIsNoAssignment", "ID=debian\n#ID=fedora\n", "debian"},
    {"OtherKeysEndingInIdAreNoId", "IMAGE_ID=debian\nVERSION_ID=fedora\n", "default"},
    {"EscapeByteInTheIdNamesNothing", "ID=deb\x1bian\nID_LIKE=fedora\n", "fedora"},
    {"EscapeSequenceAfterTheId", "ID=\"debian\x1b[31m\"\n", "default"},
    {"BlankInsideTheIdNamesNothing", "ID=\"debian fedora\"\n", "default"},
    {"UnmatchedQuotesNameNothing", "ID=\"debian'\n", "default"},
    {"DefaultIsNoId", "ID=default\n", "default"},
    {"LaterEmptyIdClearsAnEarlierOne", "ID=debian\nID=\n", "default"},
    {"LaterEmptyIdLikeClearsAnEarlierOne", "ID=x\nID_LIKE=debian\nID_LIKE=\"\"\n", "default"},
    // A blank left inside the quotes is part of the value: an ID with a
    // blank is no ID, at either end.
    {"TrailingBlankInsideTheQuotes", "ID=\"debian \"\n", "default"},
    {"LeadingBlankInsideTheQuotes", "ID=\" debian\"\n", "default"},
    {"TabInsideTheQuotes", "ID='debian\t'\n", "default"},
    // Lower-casing at the alphabet's edges.
    {"UpperCaseZ", "ID=Zorin\n", "zorin"},
    {"UpperCaseA", "ID=ALPINE\n", "alpine"},
    {"AllUpperCaseWithDigitsAndMarks", "ID=OPENSUSE-LEAP\n", "opensuse"},
    {"BytesNextToTheLetters", "ID=@lpine\nID_LIKE=\"[orin zorin\"\n", "zorin"},
    // A byte outside the alphabet where an ID has "_" or "-" is no match for
    // either; after a word that named a logo, it changes nothing.
    {"BangForTheUnderscore", "ID=sles!sap\n", "default"},
    {"PlusForTheDash", "ID=xcp+ng\n", "default"},
    {"SlashForTheDash", "ID=opensuse/leap\n", "default"},
    {"QuoteLeftOverAfterTheWordThatNamed", "ID=x\nID_LIKE=ubuntu debian\"\n", "ubuntu"},
    {"BracketsAfterTheWordThatNamed", "ID=x\nID_LIKE=\"arch (rolling)\"\n", "arch"},
    // The last line read byte by byte: a line after a CR, and not one inside
    // a comment, when it has no line end.
    {"CrOnlyLinesIdLast", "NAME=\"Oracle Linux Server\"\rVERSION=\"9.444\"\rID=ol\r", "ol"},
    {"CommentedIdLastWithoutALineEnd", "NAME=x\n#ID=ol", "default"},
    // A word longer than any ID names nothing, however long, and the next
    // word still counts; a known ID with more after it is no ID.
    {"FiveThousandByteId", "ID=" + std::string(5000, 'd') + "\nID_LIKE=fedora\n", "fedora"},
    {"MegabyteId", "ID=" + std::string(1 << 20, 'd') + "\n", "default"},
    {"KnownIdWithMoreAfterIt", "ID=debian" + std::string(5000, 'x') + "\n", "default"},
    {"LongWordsInIdLike",
     "ID=x\nID_LIKE=\"" + std::string(100000, 'a') + " " + std::string(70000, '-') + " alpine\"\n",
     "alpine"},
    {"ThreeThousandWords", "ID=x\nID_LIKE=\"" + ManyWords(3000) + "alpine\"\n", "alpine"},
    {"ThreeThousandWordsOfNone", "ID=x\nID_LIKE=\"" + ManyWords(3000) + "\"\n", "default"},
};

INSTANTIATE_TEST_SUITE_P(Files, LogoChoiceTest, ::testing::ValuesIn(kChoiceCases),
                         [](const auto& test) { return std::string(test.param.name); });

// The ID lines of real systems, each picking its own drawing: the key, or
// one of its other IDs, in the case and quoting its file has. A derivative
// whose ID_LIKE names a parent with a drawing gets its own all the same.
const ChoiceCase kOwnIdCases[] = {
    {"Buildroot", "ID=buildroot\n", "buildroot"},
    {"Pisilinux", "ID=pisilinux\n", "pisilinux"},
    {"Deepin", "ID=Deepin\n", "deepin"},
    {"Uos", "ID=Uos\n", "uos"},
    {"Openeuler", "ID=\"openEuler\"\n", "openeuler"},
    {"ClearLinuxOs", "ID=clear-linux-os\nID_LIKE=clear-linux-os\n", "clear-linux-os"},
    {"Photon", "ID=photon\n", "photon"},
    {"Coreos", "ID=coreos\n", "coreos"},
    {"Flatcar", "ID=flatcar\nID_LIKE=coreos\n", "flatcar"},
    {"Openmandriva", "ID=\"openmandriva\"\n", "openmandriva"},
    {"Aosc", "ID=aosc\n", "aosc"},
    {"Altlinux", "ID=altlinux\n", "altlinux"},
    {"Kaos", "ID=kaos\n", "kaos"},
    {"Kylin", "ID=kylin\nID_LIKE=debian\n", "kylin"},
    {"Langitketujuh", "ID=\"langitketujuh\"\n", "langitketujuh"},
    {"Nitrux", "ID=nitrux\nID_LIKE=linux\n", "nitrux"},
    {"Nxos", "ID=nxos\nID_LIKE=\"ubuntu debian\"\n", "nitrux"},
    {"Solus", "ID=\"solus\"\n", "solus"},
    {"Azurelinux", "ID=azurelinux \n", "azurelinux"},
    {"Mariner", "ID=mariner \n", "azurelinux"},
    {"Bottlerocket", "ID=bottlerocket\n", "bottlerocket"},
    {"Parrot", "ID=parrot\nID_LIKE=debian\n", "parrot"},
    {"Postmarketos", "ID=\"postmarketos\"\nID_LIKE=\"alpine\"\n", "postmarketos"},
    {"Lingmo", "ID=lingmo\nID_LIKE=debian\n", "lingmo"},
    {"Neon", "ID=neon\nID_LIKE=\"ubuntu debian\"\n", "neon"},
    {"Steamos", "ID=steamos\nID_LIKE=arch\n", "steamos"},
    {"Eurolinux", "ID=\"eurolinux\"\nID_LIKE=\"rhel scientific centos fedora\"\n", "eurolinux"},
    {"Scientific", "ID=\"scientific\"\nID_LIKE=\"rhel centos fedora\"\n", "scientific"},
    {"Antergos", "ID=\"antergos\"\nID_LIKE=\"arch\"\n", "antergos"},
    {"Mageia", "ID=mageia\nID_LIKE=\"mandriva fedora\"\n", "mageia"},
    {"Nobara", "ID=nobara\nID_LIKE=\"rhel centos fedora\"\n", "nobara"},
    {"Cachyos", "ID=cachyos\nID_LIKE=arch\n", "cachyos"},
    {"Garuda", "ID=garuda\nID_LIKE=arch\n", "garuda"},
    {"Devuan", "ID=devuan\n", "devuan"},
    {"Rebornos", "ID=rebornos\nID_LIKE=arch\n", "rebornos"},
    {"Xenenterprise", "ID=\"xenenterprise\"\nID_LIKE=\"centos rhel fedora\"\n", "xenenterprise"},
    {"XcpNg", "ID=\"XCP-ng\"\nID_LIKE=\"centos rhel fedora\"\n", "xenenterprise"},
    {"Miraclelinux", "ID=\"miraclelinux\"\nID_LIKE=\"rhel fedora\"\n", "miraclelinux"},
    {"Draugeros", "ID=DraugerOS\nID_LIKE=ubuntu\n", "draugeros"},
    {"Guix", "ID=guix\n", "guix"},
    {"Pclinuxos", "ID=pclinuxos\nID_LIKE=\"mandriva\"\n", "pclinuxos"},
    {"Pureos", "ID=pureos\nID_LIKE=debian\n", "pureos"},
    {"Endless", "ID=\"endless\"\nID_LIKE=\"ubuntu debian\"\n", "endless"},
    {"Bazzite", "ID=bazzite\nID_LIKE=\"rhel centos fedora bluefin aurora nobara ultramarine\"\n",
     "bazzite"},
    {"Mx", "ID=MX\nID_LIKE=debian\n", "mx"},
    {"Blackarch", "ID=blackarch\nID_LIKE=arch\n", "blackarch"},
    {"Arcolinux", "ID=arcolinux\nID_LIKE=arch\n", "arcolinux"},
    {"Arcolinuxd", "ID=arcolinuxd\nID_LIKE=arch\n", "arcolinux"},
    {"Arcolinuxb", "ID=arcolinuxb\nID_LIKE=arch\n", "arcolinux"},
    {"Aurora", "ID=aurora\nID_LIKE=\"fedora\"\n", "aurora"},
    {"Cleanjaro", "ID=cleanjaro\nID_LIKE=arch\n", "cleanjaro"},
    {"Bluefin", "ID=bluefin\nID_LIKE=\"fedora\"\n", "bluefin"},
    {"Freebsd", "ID=freebsd\n", "freebsd"},
    {"FreebsdInCapitals", "ID=FreeBSD\n", "freebsd"},
    {"Pika", "ID=pika\nID_LIKE=debian\n", "pika"},
    {"PikaTrailingSpace", "ID=pika \nID_LIKE=debian \n", "pika"},
    {"Gxde", "ID=GXDE\nID_LIKE=deepin\n", "gxde"},
    {"Ultramarine", "ID=ultramarine\nID_LIKE=fedora\n", "ultramarine"},
    {"Osmc", "ID=osmc\nID_LIKE=debian\n", "osmc"},
    {"Lfs", "ID=lfs\n", "lfs"},
    {"Galliumos", "ID=galliumos\nID_LIKE=\"ubuntu debian\"\n", "galliumos"},
    {"Vanilla", "ID=vanilla\nID_LIKE=debian\n", "vanilla"},
    {"Trisquel", "ID=trisquel\nID_LIKE=debian\n", "trisquel"},
    {"Lede", "ID=\"lede\"\nID_LIKE=\"lede openwrt\"\n", "openwrt"},
    {"ManjaroArm", "ID=\"manjaro-arm\"\nID_LIKE=\"manjaro arch\"\n", "manjaro"},
    {"SlMicro", "ID=sl-micro\nID_LIKE=\"suse\"\n", "opensuse"},
    {"Anarchy", "ID=anarchy\nID_LIKE=anarchylinux\n", "anarchy"},
    {"AnarchyLinuxIdLike", "ID=x\nID_LIKE=anarchylinux\n", "anarchy"},
    {"Instantos", "ID=\"instantos\"\nID_LIKE=\"arch\"\n", "instantos"},
    {"CumulusLinux", "ID=cumulus-linux\nID_LIKE=debian\n", "cumulus-linux"},
    {"Boot2docker", "ID=boot2docker\nID_LIKE=tcl\n", "boot2docker"},
    {"Opencloudos", "ID=\"opencloudos\"\nID_LIKE=\"rhel fedora centos\"\n", "opencloudos"},
    {"OpenCloudOsCapitals", "ID=\"OpenCloudOS\"\nID_LIKE=\"rhel fedora\"\n", "opencloudos"},
    {"Virtuozzo", "ID=\"virtuozzo\"\nID_LIKE=\"rhel fedora\"\n", "virtuozzo"},
    {"Wolfi", "ID=wolfi\n", "wolfi"},
    {"Sailfishos", "ID=sailfishos\n", "sailfishos"},
    {"Redos", "ID=\"redos\"\nID_LIKE=\"rhel centos fedora\"\n", "redos"},
    {"Rosa", "ID=rosa\n", "rosa"},
    {"Alpaquita", "ID=alpaquita\nID_LIKE=alpine\n", "alpaquita"},
    {"Tencentos", "ID=\"tencentos\"\nID_LIKE=\"rhel fedora centos\"\n", "tencentos"},
    {"TencentOsCapitals", "ID=\"TencentOS\"\nID_LIKE=\"rhel fedora centos\"\n", "tencentos"},
    {"Alinux", "ID=\"alinux\"\nID_LIKE=\"rhel fedora centos anolis\"\n", "alinux"},
    {"Cloudlinux", "ID=\"cloudlinux\"\nID_LIKE=\"rhel fedora centos\"\n", "cloudlinux"},
    {"Hce", "ID=\"hce\"\n", "openeuler"},
    {"UbuntuCore", "ID=ubuntu-core\n", "ubuntu"},
    {"Tails", "ID=\"tails\"\nID_LIKE=\"debian\"\n", "tails"},
    {"Crux", "ID=\"crux\"\n", "crux"},
    {"Exherbo", "ID=\"exherbo\"\n", "exherbo"},
    {"Hyperbola", "ID=hyperbola\nID_LIKE=arch\n", "hyperbola"},
    {"Funtoo", "ID=\"funtoo\"\n", "funtoo"},
    {"Bunsenlabs", "ID=\"bunsenlabs\"\nID_LIKE=\"debian\"\n", "bunsenlabs"},
    {"Sparky", "ID=sparky\nID_LIKE=debian\n", "sparky"},
    {"Peppermint", "ID=peppermint\nID_LIKE=debian\n", "peppermint"},
    {"Chromeos", "ID=chromeos\n", "chromeos"},
    {"Chromiumos", "ID=chromiumos\n", "chromeos"},
    {"Cos", "ID=cos\n", "chromeos"},
    {"Puppy", "ID=puppy\n", "puppy"},
    {"PuppyFossapup64", "ID=puppy_fossapup64\n", "puppy"},
    {"PuppyBionicpup64", "ID=puppy_bionicpup64\n", "puppy"},
    {"PuppyS15pup64", "ID=puppy_s15pup64\n", "puppy"},
    {"PuppyS15pup32", "ID=puppy_s15pup32\n", "puppy"},
    {"Pardus", "ID=pardus\nID_LIKE=debian\n", "pardus"},
    {"Chimera", "ID=\"chimera\"\n", "chimera"},
    {"FedoraAsahiRemix", "ID=fedora-asahi-remix\nID_LIKE=fedora\n", "fedora-asahi-remix"},
    {"Asahi", "ID=asahi\n", "fedora-asahi-remix"},
    {"Archcraft", "ID=archcraft\nID_LIKE=arch\n", "archcraft"},
    // Nobara names Red Hat first; its own ID wins, and without it the
    // parent's hat is what it gets.
    {"NobaraIdLikeAlone", "ID=x\nID_LIKE=\"rhel centos fedora\"\n", "rhel"},
    // Past two words that name no drawing, the third word picks.
    {"ThirdWordOfIdLike", "ID=x\nID_LIKE=\"silverblue kinoite nobara\"\n", "nobara"},
    // Bazzite's parents, its own ID aside: the first that has a drawing.
    {"BluefinInIdLike", "ID=x\nID_LIKE=\"bluefin aurora nobara\"\n", "bluefin"},
};

INSTANTIATE_TEST_SUITE_P(OwnIds, LogoChoiceTest, ::testing::ValuesIn(kOwnIdCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Only Arch, Artix and Pop!_OS are picked by a name: every other logo's
// key at the start of a name, with an ID of none, draws the default.
TEST(LogoChoice, OnlyThreeLogosArePickedByName) {
  std::set<std::string_view> by_name;
  for (const Logo& logo : Logos()) {
    const Logo& picked = SelectLogo(std::string(logo.key) + " Remix 9", "xremix", "");
    if (&picked != &DefaultLogo()) {
      EXPECT_EQ(&picked, &logo) << logo.key;
      by_name.insert(picked.key);
    }
  }
  EXPECT_EQ(by_name, (std::set<std::string_view>{"arch", "artix", "pop"}));
}

// A word far past any length the rule might keep a copy of, straight to
// the rule as a file's reading would pass it.
TEST(LogoChoice, WordsOfAnyLengthNameNothing) {
  std::string huge(8 << 20, 'z');
  EXPECT_EQ(&SelectLogo("x", huge, ""), &DefaultLogo());
  EXPECT_EQ(&SelectLogo("x", "x", huge), &DefaultLogo());
  EXPECT_EQ(SelectLogo("x", huge, huge + " debian").key, "debian");
}

TEST(LogoChoice, EveryOpenSuseId) {
  for (const char* id : {"opensuse", "opensuse-leap", "opensuse-tumbleweed", "opensuse-slowroll",
                         "opensuse-microos", "suse", "sles", "sled", "sles_sap", "sle-micro"}) {
    EXPECT_EQ(ChosenKey(std::string("ID=") + id + "\n"), "opensuse") << id;
    EXPECT_EQ(ChosenKey(std::string("ID=x\nID_LIKE=\"y ") + id + "\"\n"), "opensuse") << id;
  }
}

// The IDs come from the file that gave the row, /usr/lib/os-release when
// /etc/os-release cannot be opened; a file that names nothing still picks
// by its ID.
TEST(LogoChoice, FromTheFileThatGaveTheRow) {
  testing::TempDir dir;
  std::string etc = dir.PathOf("etc-os-release");
  std::string usr_lib = dir.Write("usr-lib-os-release", "PRETTY_NAME=\"Alpine\"\nID=alpine\n");
  auto key = [&] {
    DistroReading reading = ReadDistroFrom(etc.c_str(), usr_lib.c_str());
    return std::string(SelectLogo(reading.name, reading.id, reading.id_like).key);
  };
  EXPECT_EQ(key(), "alpine");
  dir.Write("etc-os-release", "PRETTY_NAME=\"Other\"\n");
  EXPECT_EQ(key(), "default");
  dir.Write("etc-os-release", "ID=nixos\nVERSION_ID=24.11\n");
  EXPECT_EQ(ReadDistroFrom(etc.c_str(), usr_lib.c_str()).name, "Linux");
  EXPECT_EQ(key(), "nixos");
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

// Each drawing in one colour is its colour sequence, then its lines, each a
// line end after it, as a rectangle of printable ASCII; without colour, any
// drawing is its lines alone.
TEST(LogoDrawing, ColorThenARectangleOfPrintableAscii) {
  for (const Logo& logo : Logos()) {
    // Without colour, the lines alone.
    std::string plain;
    for (std::string_view line : logo.lines) {
      plain.append(line).push_back('\n');
    }
    EXPECT_EQ(CaptureStdout([&] { DrawLogoLines(logo, Palette::kNone); }), plain) << logo.key;
    if (!logo.colors.empty()) {
      continue;
    }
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
  }
}

// A drawing's colours: one of the bright eight, grey or light grey each, in
// one colour or a rectangle of the lines' shape over two to four, and each
// read on a light background as a normal colour, the terminal's own or grey.
TEST(LogoColors, ShapeLettersAndTheLightPalette) {
  const std::set<std::uint16_t> allowed = {37, 90, 91, 92, 93, 94, 95, 96, 97};
  const std::set<std::uint16_t> light = {30, 31, 32, 33, 34, 35, 36, 39, 90};
  for (std::uint16_t code : allowed) {
    EXPECT_EQ(light.count(ColorIn(Palette::kLight, code)), 1u) << code;
  }
  for (const Logo& logo : Logos()) {
    EXPECT_EQ(allowed.count(logo.color), 1u) << logo.key;
    if (logo.colors.empty()) {
      continue;
    }
    ASSERT_EQ(logo.colors.size(), logo.lines.size()) << logo.key;
    std::set<std::uint16_t> shown;
    for (std::size_t row = 0; row < logo.lines.size(); ++row) {
      ASSERT_EQ(logo.colors[row].size(), logo.lines[row].size()) << logo.key << " row " << row;
      for (std::size_t at = 0; at < logo.lines[row].size(); ++at) {
        std::uint16_t code = CellColor(logo.colors[row][at], logo.color);
        EXPECT_EQ(allowed.count(code), 1u) << logo.key << " row " << row << " column " << at;
        if (logo.lines[row][at] != ' ') {
          shown.insert(code);
        }
      }
    }
    EXPECT_GE(shown.size(), 2u) << logo.key;
    EXPECT_LE(shown.size(), 4u) << logo.key;
  }
  EXPECT_EQ(CellColor(' ', 94), 94);
  EXPECT_EQ(CellColor('k', 94), 90);
  EXPECT_EQ(CellColor('l', 94), 37);
  EXPECT_EQ(CellColor('x', 94), 0);
  EXPECT_EQ(CellColor('R', 94), 0);
}

// A colour is set before the first non-blank cell and wherever the next
// non-blank cell's colour differs, never for a blank, in every palette as
// it shows the colour; a blank letter is the drawing's own colour.
TEST(LogoColors, ASequenceOnlyWhereTheColourChanges) {
  const std::string_view lines[] = {"  ab  c", " d  e f", "gh     "};
  const std::string_view colors[] = {"  rr  g", " g  bb ", "  y    "};
  const Logo logo{"test", "Test", 95, lines, {}, false, colors};
  std::string dark;
  AppendLogo(dark, logo, Palette::kDark);
  EXPECT_EQ(dark,
            "  \x1b[91mab  \x1b[92mc\n"
            " d  \x1b[94me \x1b[95mf\n"
            "gh     \n");
  std::string light;
  AppendLogo(light, logo, Palette::kLight);
  EXPECT_EQ(light,
            "  \x1b[31mab  \x1b[32mc\n"
            " d  \x1b[34me \x1b[35mf\n"
            "gh     \n");
  std::string none;
  AppendLogo(none, logo, Palette::kNone);
  EXPECT_EQ(none, "  ab  c\n d  e f\ngh     \n");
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
