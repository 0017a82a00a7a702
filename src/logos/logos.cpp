// SPDX-License-Identifier: MIT
#include "logos/logos.h"

#include <algorithm>
#include <array>

#include "term/term.h"

namespace blinkfetch {
namespace {

bool IsAsciiAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

constexpr std::string_view kDefaultKey = "default";

char ToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// os-release(5) allows only a-z 0-9 . _ - in an ID; the rule compares in
// ASCII lower case. Each byte's ID byte, lower-cased, or 0 for a byte that
// makes its word name nothing: an escape byte, a quote left over.
constexpr std::array<char, 256> kIdBytes = [] {
  std::array<char, 256> bytes{};
  for (char c = 'a'; c <= 'z'; ++c) {
    bytes[static_cast<unsigned char>(c)] = c;
    bytes[static_cast<unsigned char>(c - 'a' + 'A')] = c;
  }
  for (char c = '0'; c <= '9'; ++c) {
    bytes[static_cast<unsigned char>(c)] = c;
  }
  for (char c : {'.', '_', '-'}) {
    bytes[static_cast<unsigned char>(c)] = c;
  }
  return bytes;
}();

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The leading run of ASCII letters and digits: the first word alone would
// miss "Pop!_OS" and a one-word "Arch"; the run finds both.
std::string_view LeadingRun(std::string_view name) {
  std::size_t length = 0;
  while (length < name.size() && IsAsciiAlnum(name[length])) {
    ++length;
  }
  return name.substr(0, length);
}

// The logo for the first word of a blank-separated list that names one;
// with one_word, a list with a blank in it names nothing. Each byte is
// looked at once and a word is one look-up, whatever the table's size, so
// that no file can make the choice cost more than its reading.
const Logo* LogoForWords(std::string_view words, bool one_word) {
  std::array<char, kMaxIdLength> word;
  const char* at = words.data();
  const char* end = at + words.size();
  while (at != end) {
    if (IsBlank(*at)) {
      if (one_word) {
        return nullptr;
      }
      ++at;
      continue;
    }
    std::size_t length = 0;
    std::uint32_t hash = kIdHashSeed;
    for (; at != end && !IsBlank(*at); ++at) {
      char c = kIdBytes[static_cast<unsigned char>(*at)];
      if (c == 0 || length == word.size()) {
        break;
      }
      word[length++] = c;
      hash = IdHashStep(hash, c);
    }
    if (at != end && !IsBlank(*at)) {
      // A byte outside the alphabet, or a word longer than any ID.
      if (one_word) {
        return nullptr;
      }
      while (at != end && !IsBlank(*at)) {
        ++at;
      }
      continue;
    }
    if (one_word && at != end) {
      return nullptr;
    }
    if (const Logo* logo = FindLogoById({word.data(), length}, hash)) {
      return logo;
    }
  }
  return nullptr;
}

}  // namespace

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
  for (const Logo& logo : Logos()) {
    if (logo.by_name && logo.key.size() == run.size() &&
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
