// SPDX-License-Identifier: MIT
// The drawings: one rectangle of printable ASCII per distribution, and the
// table that says which key and IDs pick each and in which colour. Selection
// and drawing are in logos.cpp; nothing here runs but the sorting of the
// IDs, at compile time.
#include <algorithm>
#include <array>
#include <iterator>

#include "logos/logos.h"

namespace blinkfetch {
namespace {

// Every line of a drawing has the drawing's full width, trailing spaces
// included, so that the logo paints a clean rectangle. A drawing is at most
// 18 columns wide and 8 lines high, so that the icons in column 20 and the
// palette on row 7 keep their cells; Pop!_OS's, older than that rule, is
// 22 wide, and the icons and blocks cover its columns 20 to 22 there.
// clang-format off
constexpr std::string_view kAlmalinuxLines[] = {
    R"(      (@)  (@)    )",
    R"(   (@)        (@) )",
    R"(  (@)    ..    (@))",
    R"(   (@)        (@) )",
    R"(      (@)  (@)    )",
};

// Six rows of 14 columns. In a raw string each backslash is one printed column, so widths can be
// counted straight from the source.
constexpr std::string_view kAlpineLines[] = {
    R"(        /\    )",
    R"(       /  \   )",
    R"(      / /\ \  )",
    R"(     / /  \/\ )",
    R"(    / /   /\ \)",
    R"(    \/___/__\/)",
};

// The blank first and fourth rows are 15 spaces, not empty strings, because they too must paint
// the full width.
constexpr std::string_view kAmznLines[] = {
    R"(               )",
    R"(  a m a z o n  )",
    R"(  l i n u x    )",
    R"(               )",
    R"( '.__________.7)",
};

// The doubled backslashes are no escapes: a raw string keeps both, and the picture shows both. The
// top row is thus 7 + 3 + 7 = 17 columns.
constexpr std::string_view kArchLines[] = {
    R"(       /\\       )",
    R"(      /  \\      )",
    R"(     /\   \\     )",
    R"(    /      \\    )",
    R"(   /   ..   \\   )",
    R"(  /  .'  '.  \\  )",
    R"( /_.-'    '-._\\ )",
};

constexpr std::string_view kArtixLines[] = {
    R"(      /\      )",
    R"(     /  \     )",
    R"(    /`'. \    )",
    R"(   /   `'.\   )",
    R"(  /    ,.' \  )",
    R"( / ,.'`     \ )",
    R"(/'`          \)",
};

// Eight rows, the most a drawing may have, so a further row would have to replace one of these.
constexpr std::string_view kCentosLines[] = {
    R"(        ^       )",
    R"(    ____|____   )",
    R"(   |\   |   /|  )",
    R"(   | \  |  / |  )",
    R"( <-+--[###]--+->)",
    R"(   | /  |  \ |  )",
    R"(   |/___|___\|  )",
    R"(        v       )",
};

constexpr std::string_view kDebianLines[] = {
    R"(      _,--._  )",
    R"(    ,'  __  `.)",
    R"(   /  ,'  `. |)",
    R"(  |  |   ,'  /)",
    R"(  |   `-'  ,' )",
    R"(   \          )",
    R"(    `._       )",
    R"(       `-._   )",
};

constexpr std::string_view kElementaryLines[] = {
    R"(     _______   )",
    R"(   /  _____  \ )",
    R"(  |  /  __ \  |)",
    R"(  | |  (___/  |)",
    R"(  |  \_____/  |)",
    R"(   \_________/ )",
};

constexpr std::string_view kEndeavourosLines[] = {
    R"(          /\     )",
    R"(        /   \    )",
    R"(      /      \   )",
    R"(    /     /   \  )",
    R"(  /____.-'     \ )",
    R"(      `--.______\)",
};

constexpr std::string_view kFedoraLines[] = {
    R"(      .----.   )",
    R"(    .'   __ '. )",
    R"(   /    / _) \ )",
    R"(  |   _| |_   |)",
    R"(  |  (_   _)  |)",
    R"(  |    | |   / )",
    R"(  |____|_|_.'  )",
};

constexpr std::string_view kGentooLines[] = {
    R"(    .-----.    )",
    R"(  .'       '.  )",
    R"( (    (o)    \ )",
    R"(  '.          \)",
    R"(    '.        |)",
    R"(    /       .' )",
    R"(   /     .-'   )",
    R"(  '---''       )",
};

// At both limits, 18 columns by 8 rows, so it can grow in neither direction.
constexpr std::string_view kKaliLines[] = {
    R"( ._______         )",
    R"(   `-.__ `'-.__   )",
    R"(        `-.  ,-'`>)",
    R"(          |  |    )",
    R"(          |  \    )",
    R"(          \   \   )",
    R"(           `.  `. )",
    R"(             `-._\)",
};

constexpr std::string_view kLinuxmintLines[] = {
    R"( ____________ )",
    R"(|_           \)",
    R"(  | |  _ _   |)",
    R"(  | | | | |  |)",
    R"(  | | | | |  |)",
    R"(  | \_____/  |)",
    R"(  \_________/ )",
};

constexpr std::string_view kManjaroLines[] = {
    R"( ########  ####)",
    R"( ########  ####)",
    R"( ####      ####)",
    R"( ####  ##  ####)",
    R"( ####  ##  ####)",
    R"( ####  ##  ####)",
    R"( ####  ##  ####)",
};

constexpr std::string_view kNixosLines[] = {
    R"(       \  /    )",
    R"(    _\__\/__/_ )",
    R"(     /\ /\ /\  )",
    R"(   --<  ><  >--)",
    R"(     \/ \/ \/  )",
    R"(    _/__/\__\_ )",
    R"(       /  \    )",
};

constexpr std::string_view kOlLines[] = {
    R"(  _____________  )",
    R"( /  _________  \ )",
    R"(|  /         \  |)",
    R"(|  \_________/  |)",
    R"( \_____________/ )",
};

constexpr std::string_view kOpensuseLines[] = {
    R"(       _______    )",
    R"(  .--''       `-. )",
    R"( /  __          o\)",
    R"(|  (  \   _______/)",
    R"( \  `-' /`        )",
    R"(  `----'          )",
};

constexpr std::string_view kOpenwrtLines[] = {
    R"(    .-''''''-.  )",
    R"(  .'  .-''-.  '.)",
    R"(     .' .. '.   )",
    R"(        ()      )",
    R"(    __________  )",
    R"(   | [] [] o  | )",
    R"(   '----------' )",
};

// Rows here are padded to 22 columns, not 18: the first is 2 spaces, 6 underscores and 14 spaces.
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

// The second row ends in a parenthesis of its own. The raw string closes only where a parenthesis
// is directly followed by a double quote, so the first of the two belongs to the picture and
// completes its 13 columns.
constexpr std::string_view kRaspbianLines[] = {
    R"(   __  _  __ )",
    R"(  (  \/ \/  ))",
    R"(   `-.oOo.-' )",
    R"(    oOoOoOo  )",
    R"(   oOoOoOoOo )",
    R"(    oOoOoOo  )",
    R"(     `oOo'   )",
};

constexpr std::string_view kRhelLines[] = {
    R"(       _____      )",
    R"(     /`     `\    )",
    R"(    |         |   )",
    R"(    |=========|   )",
    R"( .--'         '--.)",
    R"(  '-------------' )",
};

constexpr std::string_view kRockyLines[] = {
    R"(     .-----.    )",
    R"(   .'       '.  )",
    R"(  /           \ )",
    R"( |      /\     |)",
    R"( |  /\ /  \   /|)",
    R"(  \/  V    \_/ /)",
    R"(   '._______.'  )",
};

constexpr std::string_view kSlackwareLines[] = {
    R"(  .------------.  )",
    R"( /    ______    \ )",
    R"(|    / ____/     |)",
    R"(|    \____ \     |)",
    R"(|    /_____/     |)",
    R"( \              / )",
    R"(  '------------'  )",
};

// In the fifth row the first parenthesis opens the raw string and the second is the picture's,
// which makes the row 3 + 8 + 1 + 4 = 16 columns.
constexpr std::string_view kUbuntuLines[] = {
    R"(          _     )",
    R"(    .--. (_)    )",
    R"(  .'    '.      )",
    R"( /        \     )",
    R"((_)        |    )",
    R"( \        /     )",
    R"(  '.    .' _    )",
    R"(    '--'  (_)   )",
};

constexpr std::string_view kVoidLines[] = {
    R"(     .-------.   )",
    R"(   .'   ___ / '. )",
    R"(  /   .'   /   \ )",
    R"( |   |    / |   |)",
    R"( |   |   /  |   |)",
    R"(  \   './__.'  / )",
    R"(   './        .' )",
    R"(     '-------'   )",
};

constexpr std::string_view kZorinLines[] = {
    R"(  .------------.  )",
    R"( /  ________/   \ )",
    R"(|   ///////      |)",
    R"(|      ///////   |)",
    R"( \   /________  / )",
    R"(  '------------'  )",
};

// Three of the eight rows are blank but still 15 spaces wide, the same width as the caption row,
// which has no padding at all.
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

constexpr std::string_view kOpensuseAlso[] = {"opensuse-leap",
                                              "opensuse-tumbleweed",
                                              "opensuse-slowroll",
                                              "opensuse-microos",
                                              "suse",
                                              "sles",
                                              "sled",
                                              "sles_sap",
                                              "sle-micro"};

// In the order --list-logos shows them, the default last. A drawing is
// picked by its key or one of its other IDs in os-release's ID and ID_LIKE;
// by_name marks the three that a distribution's name picks first.
constexpr Logo kLogos[] = {
    {"almalinux", 91, kAlmalinuxLines, {}, false},
    {"alpine", 94, kAlpineLines, {}, false},
    {"amzn", 93, kAmznLines, {}, false},
    {"arch", 94, kArchLines, {}, true},
    {"artix", 94, kArtixLines, {}, true},
    {"centos", 93, kCentosLines, {}, false},
    {"debian", 91, kDebianLines, {}, false},
    {"elementary", 97, kElementaryLines, {}, false},
    {"endeavouros", 95, kEndeavourosLines, {}, false},
    {"fedora", 94, kFedoraLines, {}, false},
    {"gentoo", 95, kGentooLines, {}, false},
    {"kali", 94, kKaliLines, {}, false},
    {"linuxmint", 92, kLinuxmintLines, {}, false},
    {"manjaro", 92, kManjaroLines, {}, false},
    {"nixos", 94, kNixosLines, {}, false},
    {"ol", 91, kOlLines, {}, false},
    {"opensuse", 92, kOpensuseLines, kOpensuseAlso, false},
    {"openwrt", 94, kOpenwrtLines, {}, false},
    {"pop", 97, kPopLines, {}, true},
    {"raspbian", 91, kRaspbianLines, {}, false},
    {"rhel", 91, kRhelLines, {}, false},
    {"rocky", 92, kRockyLines, {}, false},
    {"slackware", 94, kSlackwareLines, {}, false},
    {"ubuntu", 91, kUbuntuLines, {}, false},
    {"void", 92, kVoidLines, {}, false},
    {"zorin", 94, kZorinLines, {}, false},
    {"default", 97, kDefaultLines, {}, false},
};

// Found by position, not by its key: whatever stands last in kLogos is the default, so a new logo
// has to go before it. Being a reference to the element itself, it lets the loops below recognise
// the default by address.
constexpr const Logo& kDefault = kLogos[std::size(kLogos) - 1];

// Gives the length of kLogoIds, which must be a constant before the array can be filled. Each logo
// but the default counts once for its key and once for each other ID: 26 keys and the nine further
// openSUSE IDs make 35.
constexpr std::size_t CountIds() {
  std::size_t count = 0;
  // Must be a reference: a copy would have its own address, never equal the default's, and the
  // default would be counted too.
  for (const Logo& logo : kLogos) {
    count += &logo == &kDefault ? 0 : 1 + logo.also.size();
  }
  return count;
}

// Every ID that picks a logo, sorted for a binary search: a word of ID_LIKE
// is looked up in a handful of comparisons, not one for each ID.
constexpr std::array<LogoId, CountIds()> kLogoIds = [] {
  // Sized by CountIds(), so the filling below has to skip and add exactly what that function does.
  // With too few entries, blank IDs would remain and sort to the front; with too many, the write
  // past the end would stop the compile-time evaluation.
  std::array<LogoId, CountIds()> ids{};
  std::size_t count = 0;
  for (const Logo& logo : kLogos) {
    // The default gets no entry, since it is no distribution's ID: the word "default" finds
    // nothing in this table.
    if (&logo == &kDefault) {
      continue;
    }
    // The entry points into kLogos, which lives as long as the program, so no drawing is copied
    // and the pointer stays valid after the sort moves entries about.
    ids[count++] = {logo.key, &logo};
    // Other IDs lead to the same Logo as the key: "suse" and "sles" both point at the "opensuse"
    // entry. For a logo with an empty list the loop adds nothing.
    for (std::string_view other : logo.also) {
      ids[count++] = {other, &logo};
    }
  }
  // Compares the characters by value, with no regard to locale or case folding, so "sle-micro"
  // comes before "sled" ('-' is below 'd') and "sles" before "sles_sap". A binary search must use
  // this same order. IDs have to be unique across logos: std::sort keeps no order among equals, so
  // a shared ID would not reliably lead to either logo.
  std::sort(ids.begin(), ids.end(), [](const LogoId& a, const LogoId& b) { return a.id < b.id; });
  return ids;
}();

}  // namespace

// A view of the static table, the default included as its last element; nothing is copied, and the
// span stays valid for the whole run.
std::span<const Logo> Logos() { return kLogos; }

// Ordered by ID rather than in the order of Logos(), and without the default, so a search that
// finds nothing has to fall back on DefaultLogo().
std::span<const LogoId> LogoIds() { return kLogoIds; }

// The same object as the last element of Logos(), so callers may compare addresses to tell whether
// a logo is the default.
const Logo& DefaultLogo() { return kDefault; }

}  // namespace blinkfetch
