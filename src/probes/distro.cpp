// SPDX-License-Identifier: MIT
#include "common/failures.h"
#include "probes/probes.h"

namespace blinkfetch {
namespace {

constexpr const char* kOsReleasePath = "/etc/os-release";
constexpr std::string_view kPrettyNameKey = "PRETTY_NAME=";
constexpr std::string_view kNameMarker = "_NAME=\"";
// PRETTY_NAME and VENDOR_NAME qualify; CPE_NAME and NAME do not.
constexpr std::size_t kMinKeyLength = 6;

// The text after "PRETTY_NAME=" when line assigns that key, leading blanks
// allowed; nothing otherwise. A commented "#PRETTY_NAME=" is no assignment.
std::optional<std::string_view> PrettyNameValue(std::string_view line) {
  std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos || !line.substr(first).starts_with(kPrettyNameKey)) {
    return std::nullopt;
  }
  return line.substr(first + kPrettyNameKey.size());
}

// os-release allows a value in double quotes, in single quotes, or bare when
// it needs no quoting.
std::string Unquote(std::string_view value) {
  if (value.starts_with('"')) {
    return StripAll(value, "\"");
  }
  if (value.starts_with('\'')) {
    value.remove_prefix(1);
    if (value.ends_with('\'')) {
      value.remove_suffix(1);
    }
  }
  return std::string(value);
}

}  // namespace

std::string DistroName(const LineList& os_release) {
  // PRETTY_NAME is the display name. Files also carry VENDOR_NAME,
  // UBUNTU_NAME or BOOTLOADER_NAME, often after it, which name someone else.
  std::optional<std::string_view> pretty;
  for (std::size_t i = 0; i < os_release.Count(); ++i) {
    if (auto value = PrettyNameValue(os_release.Line(i))) {
      pretty = value;
    }
  }
  if (pretty) {
    return Unquote(*pretty);
  }
  // Without one, the last quoted *_NAME= line with a key of six or more
  // characters gives the name.
  std::string name;
  for (std::size_t i = 0; i < os_release.Count(); ++i) {
    std::string_view line = os_release.Line(i);
    std::size_t marker = line.find(kNameMarker);
    if (marker != std::string_view::npos && marker >= kMinKeyLength) {
      name = StripAll(line.substr(marker + kNameMarker.size()), "\"");
    }
  }
  return name;
}

std::string ReadDistroFrom(const char* path) {
  try {
    return DistroName(LineList::Load(path));
  } catch (const OpenFailure&) {
    return "Unknown";
  }
}

std::string ReadDistro() { return ReadDistroFrom(kOsReleasePath); }

}  // namespace blinkfetch
