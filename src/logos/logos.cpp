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

char ToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// os-release(5) allows only these in an ID; anything else, an escape byte
// or a quote left over, names no drawing.
bool IsIdByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
}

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

// The logo whose key or other IDs hold word, already lower-cased; nullptr
// for none, and for "default", which is no distribution's ID. The IDs are
// sorted: a search on the first byte finds the few that share it.
const Logo* LogoForId(std::string_view word) {
  std::span<const LogoId> ids = LogoIds();
  auto id = std::partition_point(ids.begin(), ids.end(),
                                 [&](const LogoId& each) { return each.id[0] < word[0]; });
  for (; id != ids.end() && id->id[0] == word[0]; ++id) {
    if (id->id == word) {
      return id->logo;
    }
  }
  return nullptr;
}

// The logo for the first word of a blank-separated list that names one;
// with one_word, a list of more than one word names nothing.
const Logo* LogoForWords(std::string_view words, bool one_word) {
  // Longer than any ID of the table, a word names nothing.
  std::array<char, 32> word;
  for (std::size_t i = 0; i < words.size();) {
    while (i < words.size() && IsBlank(words[i])) {
      ++i;
    }
    std::size_t length = 0;
    bool valid = true;
    for (; i < words.size() && !IsBlank(words[i]); ++i, ++length) {
      char c = ToLower(words[i]);
      valid = valid && IsIdByte(c) && length < word.size();
      if (valid) {
        word[length] = c;
      }
    }
    if (one_word && i < words.size()) {
      return nullptr;
    }
    if (valid && length > 0) {
      if (const Logo* logo = LogoForId({word.data(), length})) {
        return logo;
      }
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
