// SPDX-License-Identifier: MIT
#include <cerrno>
#include <cstdint>

#include "common/failures.h"
#include "probes/file_access.h"
#include "probes/probes.h"

namespace blinkfetch {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
constexpr std::uint32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, std::uint32_t code_point) {
  if (code_point < 0x80) {
    out.push_back(static_cast<char>(code_point));
  } else if (code_point < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code_point >> 6)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  } else if (code_point < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code_point >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code_point >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  }
}

// UTF-16 code units to UTF-8. An unpaired surrogate or an odd last byte
// becomes U+FFFD, so nothing is dropped silently.
std::string DecodeUtf16(std::string_view bytes, bool big_endian) {
  auto unit_at = [&](std::size_t i) -> std::uint32_t {
    auto hi = static_cast<unsigned char>(bytes[big_endian ? i : i + 1]);
    auto lo = static_cast<unsigned char>(bytes[big_endian ? i + 1 : i]);
    return (std::uint32_t{hi} << 8) | lo;
  };
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  std::size_t i = 0;
  while (i + 1 < bytes.size()) {
    std::uint32_t unit = unit_at(i);
    i += 2;
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < bytes.size()) {
      std::uint32_t next = unit_at(i);
      if (next >= 0xDC00 && next <= 0xDFFF) {
        i += 2;
        AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
        continue;
      }
    }
    AppendUtf8(out, (unit >= 0xD800 && unit <= 0xDFFF) ? kReplacement : unit);
  }
  if (i < bytes.size()) {
    AppendUtf8(out, kReplacement);
  }
  return out;
}

}  // namespace

LineList LineList::Load(const char* path) {
  // A file that fails before its first byte arrives was never read: to the
  // caller that is the same as a file that would not open.
  std::string bytes;
  try {
    bytes = ReadToEnd(OpenForReading(path));
  } catch (const IoFailure& failure) {
    throw OpenFailure(failure.Message());
  }
  return FromBytes(std::move(bytes));
}

LineList LineList::FromBytes(std::string bytes) {
  LineList list;
  std::string_view view(bytes);
  if (view.starts_with(kUtf8Mark)) {
    list.text_ = bytes.substr(kUtf8Mark.size());
  } else if (view.starts_with(kUtf16LeMark)) {
    list.text_ = DecodeUtf16(view.substr(kUtf16LeMark.size()), false);
  } else if (view.starts_with(kUtf16BeMark)) {
    list.text_ = DecodeUtf16(view.substr(kUtf16BeMark.size()), true);
  } else {
    list.text_ = std::move(bytes);
  }

  const std::string& text = list.text_;
  // Most files end their lines with LF alone, which find() scans for fastest.
  const bool has_cr = text.find('\r') != std::string::npos;
  std::size_t begin = 0;
  for (;;) {
    std::size_t end = has_cr ? text.find_first_of("\r\n", begin) : text.find('\n', begin);
    if (end == std::string::npos) {
      break;
    }
    list.lines_.emplace_back(begin, end);
    begin = end + 1;
    // CR LF is one line end; LF CR is two.
    if (text[end] == '\r' && begin < text.size() && text[begin] == '\n') {
      ++begin;
    }
  }
  if (begin < text.size()) {
    list.lines_.emplace_back(begin, text.size());
  }
  return list;
}

std::string_view LineList::Line(std::size_t index) const {
  if (index >= lines_.size()) {
    throw LineIndexFailure("Line index out of range");
  }
  auto [begin, end] = lines_[index];
  return std::string_view(text_).substr(begin, end - begin);
}

}  // namespace blinkfetch
