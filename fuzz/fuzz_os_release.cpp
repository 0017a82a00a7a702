// SPDX-License-Identifier: MIT
// os-release contents through the name scan, the display buffer and the logo
// selection.
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <optional>
#include <string>

#include "app/control_bytes.h"
#include "app/screen.h"
#include "logos/logos.h"
#include "probes/probes.h"

namespace {

// Whether a terminal could take bytes as a control: a C0 control or DEL, a
// UTF-8 encoded C1 control, or a raw byte 0x80 to 0x9F outside a valid
// sequence. The C library's UTF-8 decoder, not the program's, decides what
// is valid.
bool HasControl(std::string_view bytes) {
  std::mbstate_t state{};
  std::size_t i = 0;
  while (i < bytes.size()) {
    auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == 0) {
      ++i;
      continue;
    }
    wchar_t wide = 0;
    std::size_t length = std::mbrtowc(&wide, bytes.data() + i, bytes.size() - i, &state);
    if (length == static_cast<std::size_t>(-1) || length == static_cast<std::size_t>(-2)) {
      state = std::mbstate_t{};
      if (byte >= 0x80 && byte <= 0x9F) {
        return true;
      }
      ++i;
      continue;
    }
    if (wide < 0x20 || (wide >= 0x7F && wide <= 0x9F)) {
      return true;
    }
    i += length;
  }
  return false;
}

// A value read as os-release quotes it: double quotes all removed, single
// quotes around it taken off, a bare value as it stands.
std::string Unquoted(std::string value) {
  if (!value.empty() && value[0] == '"') {
    std::erase(value, '"');
  } else if (!value.empty() && value[0] == '\'') {
    value.erase(0, 1);
    if (!value.empty() && value.back() == '\'') {
      value.pop_back();
    }
  }
  return value;
}

// The distribution name by the three rules, line by line with plain string
// searches: what the one-pass scan must agree with.
std::string PlainDistroName(const blinkfetch::LineList& list) {
  std::optional<std::string> pretty;
  std::optional<std::string> quoted;
  std::optional<std::string> name;
  for (std::size_t i = 0; i < list.Count(); ++i) {
    std::string line(list.Line(i));
    std::size_t first = line.find_first_not_of(" \t");
    std::string rest = first == std::string::npos ? std::string() : line.substr(first);
    if (rest.starts_with("PRETTY_NAME=")) {
      pretty = rest.substr(12);
    } else if (rest.starts_with("NAME=")) {
      name = rest.substr(5);
    }
    std::size_t marker = line.find("_NAME=\"");
    if (marker != std::string::npos && marker >= 6) {
      quoted = line.substr(marker + 7);
      std::erase(*quoted, '"');
    }
  }
  if (pretty) {
    return Unquoted(*pretty);
  }
  if (quoted && !quoted->empty()) {
    return *quoted;
  }
  return name ? Unquoted(*name) : std::string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool utf8 = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
  if (!utf8) {
    std::abort();  // the check above needs a UTF-8 decoder
  }
  std::string bytes(reinterpret_cast<const char*>(data), size);
  blinkfetch::LineList list = blinkfetch::LineList::FromBytes(bytes);
  // One pass gives the name and the IDs.
  blinkfetch::DistroReading reading = blinkfetch::ReadOsRelease(list);
  const std::string& name = reading.name;
  if (name != PlainDistroName(list)) {
    std::abort();  // the one-pass scan disagrees with the rules
  }
  if (name.find_first_of("\r\n") != std::string::npos) {
    std::abort();  // a name is one line
  }
  blinkfetch::LongField field;
  blinkfetch::FillFieldNeutralized(field, name);
  std::string_view shown(field.data(), field.size());
  if (HasControl(shown)) {
    std::abort();  // a control would reach the terminal
  }
  // Whatever the IDs hold, the choice is a logo of the table.
  const blinkfetch::Logo& logo = blinkfetch::SelectLogo(shown, reading.id, reading.id_like);
  if (blinkfetch::FindLogo(logo.key) != &logo) {
    std::abort();
  }
  return 0;
}
