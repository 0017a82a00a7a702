// SPDX-License-Identifier: MIT
#include "logos/logos.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "logos/drawings.h"
#include "probes/line_list.h"
#include "term/term.h"

namespace blinkfetch {
namespace {

bool IsAsciiAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

constexpr std::string_view kDefaultKey = "default";

char ToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

using drawings::Drawing;
using drawings::kDrawings;

template <std::size_t N>
constexpr std::size_t Used(const std::array<std::string_view, N>& entries) {
  std::size_t used = 0;
  while (used < N && !entries[used].empty()) {
    ++used;
  }
  return used;
}

// The colour code of each letter of a colour rectangle, 0 for none.
constexpr std::array<std::uint16_t, 128> kCodeOfLetter = [] {
  std::array<std::uint16_t, 128> codes{};
  for (const drawings::ColorLetter& each : drawings::kColorLetters) {
    codes[static_cast<unsigned char>(each.letter)] = each.code;
  }
  return codes;
}();

constexpr std::uint16_t CellCode(char letter, std::uint16_t color) {
  if (letter == ' ') {
    return color;
  }
  auto index = static_cast<unsigned char>(letter);
  return index < kCodeOfLetter.size() ? kCodeOfLetter[index] : 0;
}

// A colour rectangle holds to its drawing: the lines' shape, known letters
// alone, and at most kMaxColors colours over the drawing's non-blank cells,
// more than one (a drawing in one colour has no rectangle).
constexpr bool ColorsFit(const Drawing& drawing) {
  std::size_t rows = Used(drawing.colors);
  if (rows == 0) {
    return true;
  }
  if (rows != Used(drawing.lines)) {
    return false;
  }
  std::array<std::uint16_t, drawings::kMaxColors> seen{};
  std::size_t count = 0;
  for (std::size_t row = 0; row < rows; ++row) {
    std::string_view line = drawing.lines[row];
    std::string_view colors = drawing.colors[row];
    if (colors.size() != line.size()) {
      return false;
    }
    for (std::size_t at = 0; at < line.size(); ++at) {
      std::uint16_t code = CellCode(colors[at], drawing.color);
      if (code == 0) {
        return false;
      }
      if (line[at] == ' ' ||
          std::find(seen.begin(), seen.begin() + count, code) != seen.begin() + count) {
        continue;
      }
      if (count == seen.size()) {
        return false;
      }
      seen[count++] = code;
    }
  }
  return count > 1;
}

// The index of the first drawing whose colours do not fit, or the table's
// size: a compile error names it by its index.
constexpr std::size_t FirstUnfitColors() {
  std::size_t index = 0;
  while (index < std::size(kDrawings) && ColorsFit(kDrawings[index])) {
    ++index;
  }
  return index;
}
static_assert(FirstUnfitColors() == std::size(kDrawings),
              "a colour rectangle must have its lines' shape, known letters alone and two to "
              "four colours");

// The logos in the order --list-logos shows them: by key, the default last.
constexpr std::array<Logo, std::size(kDrawings)> kLogos = [] {
  std::array<Logo, std::size(kDrawings)> logos{};
  for (std::size_t i = 0; i < logos.size(); ++i) {
    const Drawing& drawing = kDrawings[i];
    logos[i] = {drawing.key,
                drawing.name,
                drawing.color,
                {drawing.lines.data(), Used(drawing.lines)},
                {drawing.also.data(), Used(drawing.also)},
                drawing.by_name,
                {drawing.colors.data(), Used(drawing.colors)}};
  }
  std::sort(logos.begin(), logos.end() - 1,
            [](const Logo& a, const Logo& b) { return a.key < b.key; });
  return logos;
}();

constexpr const Logo& kDefault = kLogos.back();
static_assert(kDefault.key == "default");

constexpr std::size_t CountIds() {
  std::size_t count = 0;
  for (const Logo& logo : kLogos) {
    count += &logo == &kDefault ? 0 : 1 + logo.also.size();
  }
  return count;
}

// Every ID that picks a logo, in byte order, for the tests, and the
// hash table below.
constexpr std::array<LogoId, CountIds()> kLogoIds = [] {
  std::array<LogoId, CountIds()> ids{};
  std::size_t count = 0;
  for (const Logo& logo : kLogos) {
    if (&logo == &kDefault) {
      continue;
    }
    ids[count++] = {logo.key, &logo};
    for (std::string_view other : logo.also) {
      ids[count++] = {other, &logo};
    }
  }
  std::sort(ids.begin(), ids.end(), [](const LogoId& a, const LogoId& b) { return a.id < b.id; });
  return ids;
}();

static_assert(std::all_of(kLogoIds.begin(), kLogoIds.end(),
                          [](const LogoId& each) { return !each.id.empty(); }));

constexpr std::size_t CountByName() {
  return static_cast<std::size_t>(
      std::count_if(kLogos.begin(), kLogos.end(), [](const Logo& logo) { return logo.by_name; }));
}

// The logos a name picks (Arch, Artix, Pop!_OS), looked at alone, so that
// the name rule costs the same however many drawings there are.
constexpr std::array<const Logo*, CountByName()> kByName = [] {
  std::array<const Logo*, CountByName()> by_name{};
  std::size_t count = 0;
  for (const Logo& logo : kLogos) {
    if (logo.by_name) {
      by_name[count++] = &logo;
    }
  }
  return by_name;
}();

// The ID alphabet of os-release(5), a-z 0-9 . _ -, as the rule compares it,
// in ASCII lower case: each byte's class in the automaton below. A blank
// ends a word; any other byte, such as an escape byte or a quote left over,
// spoils its word, which then names nothing.
constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyz0123456789._-";
constexpr std::size_t kSpoiling = 0;
constexpr std::size_t kBlank = 1;
constexpr std::size_t kClasses = 2 + kAlphabet.size();

constexpr std::array<std::uint8_t, 256> kClassOf = [] {
  std::array<std::uint8_t, 256> classes{};
  classes[' '] = kBlank;
  classes['\t'] = kBlank;
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
    auto c = static_cast<unsigned char>(kAlphabet[i]);
    classes[c] = static_cast<std::uint8_t>(2 + i);
    if (c >= 'a' && c <= 'z') {
      classes[c - 'a' + 'A'] = static_cast<std::uint8_t>(2 + i);
    }
  }
  return classes;
}();
static_assert(kClassOf[0] == kSpoiling && kClassOf['"'] == kSpoiling);

constexpr std::size_t kLongestId =
    std::max_element(kLogoIds.begin(), kLogoIds.end(), [](const LogoId& a, const LogoId& b) {
      return a.id.size() < b.id.size();
    })->id.size();

constexpr std::size_t CountIdBytes() {
  std::size_t count = 0;
  for (const LogoId& each : kLogoIds) {
    count += each.id.size();
  }
  return count;
}

// Every ID as one automaton over the bytes of a list of words, a look-up a
// byte: the states of a word that may still be an ID (a tree of the IDs'
// letters), one of a word that names nothing, one between words, and one
// for each logo once a word has named it, which the rest of the list leaves
// as it is. So a byte costs the same whatever the table holds and whatever
// the list is, and no word is copied.
constexpr std::size_t kNothing = 0;
constexpr std::size_t kBetween = 1;
constexpr std::size_t kFirstTreeState = 2;
constexpr std::size_t kFirstNamed = kFirstTreeState + CountIdBytes();
constexpr std::size_t kStates = kFirstNamed + kLogos.size();
static_assert(kStates * kClasses <= 0xFFFF);

// The next state for each state and class, as state times kClasses, so that
// the next look-up is one addition away.
constexpr std::array<std::uint16_t, kStates* kClasses> kNext = [] {
  std::array<std::uint16_t, kStates * kClasses> next{};
  auto set = [&](std::size_t state, std::size_t kind, std::size_t target) {
    next[state * kClasses + kind] = static_cast<std::uint16_t>(target * kClasses);
  };
  // A word that names nothing lasts to the next blank, and a blank between
  // words changes nothing; a byte the tree does not take spoils its word.
  for (std::size_t state = 0; state < kFirstNamed; ++state) {
    for (std::size_t kind = 0; kind < kClasses; ++kind) {
      set(state, kind, kind == kBlank ? kBetween : kNothing);
    }
  }
  std::size_t grown = kFirstTreeState;
  for (const LogoId& each : kLogoIds) {
    std::size_t state = kBetween;
    for (char c : each.id) {
      std::size_t kind = kClassOf[static_cast<unsigned char>(c)];
      std::size_t target = next[state * kClasses + kind] / kClasses;
      if (target == kNothing) {
        target = grown++;
        set(state, kind, target);
      }
      state = target;
    }
    // A blank after a whole ID: its logo, for good.
    set(state, kBlank, kFirstNamed + static_cast<std::size_t>(each.logo - kLogos.data()));
  }
  for (std::size_t named = kFirstNamed; named < kStates; ++named) {
    for (std::size_t kind = 0; kind < kClasses; ++kind) {
      set(named, kind, named);
    }
  }
  return next;
}();

// The leading run of ASCII letters and digits: the first word alone would
// miss "Pop!_OS" and a one-word "Arch"; the run finds both.
std::string_view LeadingRun(std::string_view name) {
  std::size_t length = 0;
  while (length < name.size() && IsAsciiAlnum(name[length])) {
    ++length;
  }
  return name.substr(0, length);
}

// The first blank (space or tab) from at on, or end.
const unsigned char* SkipToBlank(const unsigned char* at, const unsigned char* end) {
  if constexpr (kWordAtATime) {
    for (; end - at >= 8; at += 8) {
      std::uint64_t word;
      std::memcpy(&word, at, sizeof word);
      if (std::uint64_t blanks = BytesEqualTo(word, ' ') | BytesEqualTo(word, '\t'); blanks != 0) {
        return at + std::countr_zero(blanks) / 8;
      }
    }
  }
  while (at != end && *at != ' ' && *at != '\t') {
    ++at;
  }
  return at;
}

// The logo for the first word of a blank-separated list that names one;
// with one_word, a list with a blank in it names nothing.
const Logo* LogoForWords(std::string_view words, bool one_word) {
  std::size_t state = kBetween * kClasses;
  const auto* at = reinterpret_cast<const unsigned char*>(words.data());
  const auto* end = at + words.size();
  auto step = [&](unsigned char c) { state = kNext[state + kClassOf[c]]; };
  if (one_word) {
    // No longer than the longest ID, and without a blank, or nothing.
    if (words.size() > kLongestId) {
      return nullptr;
    }
    for (; at != end; ++at) {
      if (kClassOf[*at] == kBlank) {
        return nullptr;
      }
      step(*at);
    }
  } else {
    // Four bytes a turn: the loop's own count and test cost less than the
    // look-ups then. A word that names nothing is passed over to its end
    // eight bytes at a time, as a long word names nothing.
    for (; end - at >= 4; at += 4) {
      step(at[0]);
      step(at[1]);
      step(at[2]);
      step(at[3]);
      if (state == kNothing * kClasses) {
        at = SkipToBlank(at + 4, end) - 4;
      }
    }
    for (; at != end; ++at) {
      step(*at);
    }
  }
  // The end of the list ends its last word as a blank does.
  std::size_t named = kNext[state + kBlank] / kClasses;
  return named >= kFirstNamed ? &kLogos[named - kFirstNamed] : nullptr;
}

// The lines of a drawing in several colours, a colour set before each run
// of cells in it, the first included; blanks show no colour, so they join
// any run.
void AppendColoredLines(std::string& out, const Logo& logo, Palette palette) {
  std::uint16_t current = 0;
  for (std::size_t row = 0; row < logo.lines.size(); ++row) {
    std::string_view line = logo.lines[row];
    std::string_view colors = logo.colors[row];
    std::size_t from = 0;
    for (std::size_t at = 0; at < line.size(); ++at) {
      if (line[at] == ' ') {
        continue;
      }
      std::uint16_t code = CellCode(colors[at], logo.color);
      if (code != current) {
        out.append(line.substr(from, at - from));
        AppendColorIn(out, palette, code);
        current = code;
        from = at;
      }
    }
    out.append(line.substr(from)).push_back('\n');
  }
}

}  // namespace

std::span<const Logo> Logos() { return kLogos; }

std::uint16_t CellColor(char letter, std::uint16_t color) { return CellCode(letter, color); }

std::span<const LogoId> LogoIds() { return kLogoIds; }

const Logo& DefaultLogo() { return kDefault; }

const Logo* FindLogo(std::string_view key) {
  for (const Logo& logo : Logos()) {
    if (logo.key == key) {
      return &logo;
    }
  }
  return nullptr;
}

const Logo* FindLogoByWord(std::string_view word) {
  if (word.size() == kDefaultKey.size() &&
      std::equal(word.begin(), word.end(), kDefaultKey.begin(),
                 [](char c, char key) { return ToLower(c) == key; })) {
    return &DefaultLogo();
  }
  return LogoForWords(word, true);
}

std::string LogoKey(std::string_view name) {
  std::string key(LeadingRun(name));
  for (char& c : key) {
    c = ToLower(c);
  }
  return key;
}

const Logo& SelectLogo(std::string_view name) {
  // LogoKey's comparison without its copy.
  std::string_view run = LeadingRun(name);
  for (const Logo* by_name : kByName) {
    const Logo& logo = *by_name;
    if (logo.key.size() == run.size() &&
        std::equal(run.begin(), run.end(), logo.key.begin(),
                   [](char c, char key) { return ToLower(c) == key; })) {
      return logo;
    }
  }
  return DefaultLogo();
}

const Logo& SelectLogo(std::string_view name, std::string_view id, std::string_view id_like) {
  if (const Logo& by_name = SelectLogo(name); &by_name != &DefaultLogo()) {
    return by_name;
  }
  // ID is one word; a blank inside it makes it name nothing, as any other
  // byte outside the ID alphabet does.
  if (const Logo* logo = LogoForWords(id, true)) {
    return *logo;
  }
  const Logo* logo = LogoForWords(id_like, false);
  return logo != nullptr ? *logo : DefaultLogo();
}

void AppendLogo(std::string& out, const Logo& logo, Palette palette) {
  if (!logo.colors.empty() && palette != Palette::kNone) {
    AppendColoredLines(out, logo, palette);
    return;
  }
  AppendColorIn(out, palette, logo.color);
  // Every line has the same width: one resize, then a copy a line.
  std::size_t width = logo.lines[0].size();
  std::size_t at = out.size();
  out.resize(at + logo.lines.size() * (width + 1));
  for (std::string_view line : logo.lines) {
    line.copy(out.data() + at, width);
    out[at + width] = '\n';
    at += width + 1;
  }
}

void DrawLogoLines(const Logo& logo, Palette palette) {
  std::string out;
  AppendLogo(out, logo, palette);
  WriteBytes(out);
}

void DrawLogo(std::string_view name, Palette palette) { DrawLogoLines(SelectLogo(name), palette); }

void DrawArchLogo() { DrawLogoLines(*FindLogo("arch")); }
void DrawArtixLogo() { DrawLogoLines(*FindLogo("artix")); }
void DrawPopLogo() { DrawLogoLines(*FindLogo("pop")); }
void DrawDefaultLogo() { DrawLogoLines(DefaultLogo()); }

}  // namespace blinkfetch
