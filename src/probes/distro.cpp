// SPDX-License-Identifier: MIT
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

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
  return ReadOsReleaseText(os_release.Text());
}

DistroReading ReadOsReleaseText(std::string_view text) {
  // PRETTY_NAME is the display name. Files also carry VENDOR_NAME,
  // UBUNTU_NAME or BOOTLOADER_NAME, often after it, which name someone else;
  // those serve only without a PRETTY_NAME, and NAME only after them. Each
  // rule keeps the last line of its kind.
  std::optional<std::string_view> pretty;
  std::optional<std::string_view> quoted;
  std::optional<std::string_view> name;
  std::string_view id;
  std::string_view id_like;
  const char* base = text.data();
  const char* end = base + text.size();
  // A line is a run of bytes between line ends: an empty line assigns
  // nothing, so CR LF and LF CR need not be told apart here.
  auto line_at = [&](std::size_t begin) {
    return std::string_view(
        base + begin, static_cast<std::size_t>(FindLineEnd(base + begin, end) - base) - begin);
  };
  // Only a line that starts with P, N, I or a blank can assign
  // PRETTY_NAME, NAME, ID or ID_LIKE; a commented "#PRETTY_NAME=" is no
  // assignment. Each assignment keeps its value as a view: a later line of
  // the same kind replaces it, and no value is copied.
  // A look at the first byte picks the one key to compare; a blank before
  // the key is rare, and skipped only then.
  auto assign = [&](std::string_view line) {
    if (IsBlank(line.front())) [[unlikely]] {
      std::size_t first = 1;
      while (first < line.size() && IsBlank(line[first])) {
        ++first;
      }
      line.remove_prefix(first);
    }
    if (line.starts_with(kIdKey)) {
      id = line.substr(kIdKey.size());
    } else if (line.starts_with(kIdLikeKey)) {
      id_like = line.substr(kIdLikeKey.size());
    } else if (line.starts_with(kPrettyNameKey)) {
      pretty = line.substr(kPrettyNameKey.size());
    } else if (line.starts_with(kNameKey)) {
      name = line.substr(kNameKey.size());
    }
  };
  auto may_assign = [&](std::size_t begin) {
    return kMayAssign[static_cast<unsigned char>(base[begin])];
  };
  // The lines' starts, the bytes after a line end that are none, found
  // eight bytes at a time: a run of empty lines costs little more than its
  // reading, and a line that cannot assign one look-up of its first byte.
  // A line that may assign ends at the first line end after its start, in
  // the same eight bytes or the next eight, found by the same masks; a
  // longer line is searched for its end at once, and the scan goes on after
  // it, so that no byte of a long line is looked at twice.
  std::size_t i = 0;
  bool after_end = true;
  if constexpr (kWordAtATime) {
    constexpr std::uint64_t kHigh = 0x8080808080808080;
    auto ends_at = [&](std::size_t at) {
      std::uint64_t word;
      std::memcpy(&word, base + at, sizeof word);
      return LineEndBits(word);
    };
    // One turn of eight bytes from i, given the next eight bytes' line ends
    // (0 when fewer than eight follow), a turn ahead: the next turn needs
    // them, and so does a line that goes on into them.
    std::uint64_t ends = text.size() >= 8 ? ends_at(0) : 0;
    auto turn = [&](std::uint64_t next_ends) {
      std::size_t next = i + 8;
      std::uint64_t starts = ~ends & kHigh & ((ends << 8) | (after_end ? 0x80 : 0));
      after_end = (ends >> 63) != 0;
      for (; starts != 0; starts &= starts - 1) {
        auto bit = static_cast<unsigned>(std::countr_zero(starts));
        std::size_t begin = i + bit / 8;
        if (!may_assign(begin)) {
          continue;
        }
        // The line end bits after the start's, lowest first; with none, no
        // other line starts in these eight bytes.
        if (std::uint64_t later = ends >> bit; later != 0) {
          assign({base + begin, static_cast<std::size_t>(std::countr_zero(later)) / 8});
          continue;
        }
        if (next_ends != 0) {
          assign({base + begin,
                  next + static_cast<std::size_t>(std::countr_zero(next_ends)) / 8 - begin});
          break;
        }
        // It ends at a line end further on, or at the end of the text.
        bool whole_next = text.size() - next >= 8;
        auto line_end =
            static_cast<std::size_t>(FindLineEnd(base + next + (whole_next ? 8 : 0), end) - base);
        assign({base + begin, line_end - begin});
        next = line_end;
        after_end = false;
        next_ends = text.size() - next >= 8 ? ends_at(next) : 0;
        break;
      }
      i = next;
      ends = next_ends;
    };
    while (text.size() - i >= 16) {
      turn(ends_at(i + 8));
    }
    if (text.size() - i >= 8) {
      turn(0);
    }
  }
  for (; i < text.size(); ++i) {
    bool is_end = base[i] == '\n' || base[i] == '\r';
    if (!is_end && after_end && may_assign(i)) {
      std::string_view line = line_at(i);
      assign(line);
      i += line.size();
      if (i == text.size()) {
        break;
      }
      is_end = true;
    }
    after_end = is_end;
  }
  // A quoted *_NAME= line counts by the first marker in it, whatever its
  // first byte: a search per marker, and a line once.
  for (std::size_t marker = text.find(kNameMarker), line_end = 0; marker != std::string_view::npos;
       marker = text.find(kNameMarker, line_end)) {
    std::size_t begin = marker;
    while (begin > line_end && base[begin - 1] != '\n' && base[begin - 1] != '\r') {
      --begin;
    }
    std::string_view line = line_at(begin);
    line_end = begin + line.size();
    if (marker - begin >= kMinKeyLength) {
      quoted = line.substr(marker - begin + kNameMarker.size());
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
  Outcome<LineList> os_release = LineList::LoadText(path);
  if (!os_release) {
    os_release = LineList::LoadText(fallback_path);
  }
  if (!os_release) {
    return {"Unknown", "", "", {}};
  }
  // A file that opens but names nothing (empty, PRETTY_NAME="" alone, or a
  // shell script that prints the file instead of being it) is still an
  // os-release file, with the name os-release(5) gives by default.
  DistroReading reading = ReadOsReleaseText(os_release->Text());
  if (reading.name.empty()) {
    reading.name = kDefaultName;
  }
  // The IDs are views into the file's storage, which moves with it.
  reading.source = std::move(*os_release);
  return reading;
}

DistroReading ReadDistro() { return ReadDistroFrom(kOsReleasePath, kVendorOsReleasePath); }

}  // namespace blinkfetch
