// SPDX-License-Identifier: MIT
#include <array>

#include "probes/probes.h"
#include "probes/text.h"

namespace blinkfetch {
namespace {

// os-release(5): the operating system's own file, and the vendor's, which
// stands in when the first is not there.
constexpr const char* kOsReleasePath = "/etc/os-release";
constexpr const char* kVendorOsReleasePath = "/usr/lib/os-release";
constexpr std::string_view kPrettyNameKey = "PRETTY_NAME=";
constexpr std::string_view kNameKey = "NAME=";
constexpr std::string_view kIdKey = "ID=";
constexpr std::string_view kIdLikeKey = "ID_LIKE=";
constexpr std::string_view kNameMarker = "_NAME=\"";
// PRETTY_NAME and VENDOR_NAME qualify; CPE_NAME and NAME do not.
constexpr std::size_t kMinKeyLength = 6;
// What os-release(5) says to assume when the file gives no name.
constexpr std::string_view kDefaultName = "Linux";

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

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The first bytes of a line that can assign PRETTY_NAME, NAME, ID or
// ID_LIKE: one look-up a line, as most lines of a file assign none of them.
constexpr std::array<bool, 256> kMayAssign = [] {
  std::array<bool, 256> may{};
  for (char lead : {'P', 'N', 'I', ' ', '\t'}) {
    may[static_cast<unsigned char>(lead)] = true;
  }
  return may;
}();

// An ID or ID_LIKE value as a shell reads a simple one: the blanks around it
// and one pair of matching quotes taken off.
std::string_view Trimmed(std::string_view value) {
  while (!value.empty() && IsBlank(value.front())) {
    value.remove_prefix(1);
  }
  while (!value.empty() && IsBlank(value.back())) {
    value.remove_suffix(1);
  }
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

}  // namespace

DistroReading ReadOsRelease(const LineList& os_release) {
  // PRETTY_NAME is the display name. Files also carry VENDOR_NAME,
  // UBUNTU_NAME or BOOTLOADER_NAME, often after it, which name someone else;
  // those serve only without a PRETTY_NAME, and NAME only after them. The
  // three rules are decided in one pass, keeping the last line of each kind.
  std::optional<std::string_view> pretty;
  std::optional<std::string_view> quoted;
  std::optional<std::string_view> name;
  std::string_view id;
  std::string_view id_like;
  // The lines are views into one text, and the marker holds no line end, so
  // searching on through the text finds each line's first marker: a search
  // per marker instead of one per line.
  std::string_view text = os_release.Text();
  std::size_t marker = text.find(kNameMarker);
  for (std::size_t i = 0; i < os_release.Count(); ++i) {
    std::string_view line = os_release.Line(i);
    auto begin = static_cast<std::size_t>(line.data() - text.data());
    // npos is beyond every line, so a text without the marker pays one
    // comparison a line.
    if (marker < begin + line.size()) {
      if (marker < begin) {
        marker = text.find(kNameMarker, begin);
      }
      if (marker < begin + line.size() && marker - begin >= kMinKeyLength) {
        quoted = line.substr(marker - begin + kNameMarker.size());
      }
    }
    // Only a line that starts with P, N, I or a blank can assign
    // PRETTY_NAME, NAME, ID or ID_LIKE; a commented "#PRETTY_NAME=" is no
    // assignment.
    if (line.size() < kIdKey.size() || !kMayAssign[static_cast<unsigned char>(line[0])]) {
      continue;
    }
    std::size_t first = 0;
    while (first < line.size() && IsBlank(line[first])) {
      ++first;
    }
    std::string_view rest = line.substr(first);
    if (rest.starts_with(kPrettyNameKey)) {
      pretty = rest.substr(kPrettyNameKey.size());
    } else if (rest.starts_with(kNameKey)) {
      name = rest.substr(kNameKey.size());
    } else if (rest.starts_with(kIdKey)) {
      id = rest.substr(kIdKey.size());
    } else if (rest.starts_with(kIdLikeKey)) {
      id_like = rest.substr(kIdLikeKey.size());
    }
  }
  DistroReading reading;
  reading.id = Trimmed(id);
  reading.id_like = Trimmed(id_like);
  if (pretty) {
    reading.name = Unquote(*pretty);
  } else if (std::string value = quoted ? StripAll(*quoted, "\"") : std::string(); !value.empty()) {
    reading.name = std::move(value);
  } else if (name) {
    reading.name = Unquote(*name);
  }
  return reading;
}

std::string DistroName(const LineList& os_release) { return ReadOsRelease(os_release).name; }

DistroReading ReadDistroFrom(const char* path, const char* fallback_path) {
  Outcome<LineList> os_release = LineList::Load(path);
  if (!os_release) {
    os_release = LineList::Load(fallback_path);
  }
  if (!os_release) {
    return {"Unknown", "", ""};
  }
  // A file that opens but names nothing (empty, PRETTY_NAME="" alone, or a
  // shell script that prints the file instead of being it) is still an
  // os-release file, with the name os-release(5) gives by default.
  DistroReading reading = ReadOsRelease(*os_release);
  if (reading.name.empty()) {
    reading.name = kDefaultName;
  }
  return reading;
}

DistroReading ReadDistro() { return ReadDistroFrom(kOsReleasePath, kVendorOsReleasePath); }

}  // namespace blinkfetch
