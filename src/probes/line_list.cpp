// SPDX-License-Identifier: MIT
#include "probes/line_list.h"

#include <cstdint>
#include <string>

#include "common/failures.h"
#include "probes/file_access.h"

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

Outcome<LineList> LineList::Load(const char* path) {
  // A file that fails before its first byte arrives was never read: to the
  // caller that is the same as a file that would not open.
  Outcome<FileHandle> file = OpenForReading(path);
  if (!file) {
    return Fault{FailureKind::kOpen, file.Failure().message};
  }
  Outcome<std::string> bytes = ReadToEnd(*file);
  if (!bytes) {
    return Fault{FailureKind::kOpen, bytes.Failure().message};
  }
  return FromBytes(std::move(*bytes));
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

  // One pass over the bytes. Every line but the last ends in at least one
  // byte, so there are never more lines than bytes: the table is sized once
  // and never grows.
  const std::string& text = list.text_;
  const auto size = static_cast<std::uint32_t>(text.size());
  // Left uninitialised: only the entries written are ever read.
  list.lines_.reset(new Span[size]);
  Span* next = list.lines_.get();
  const char* bytes_at = text.data();
  std::uint32_t begin = 0;
  for (std::uint32_t i = 0; i < size; ++i) {
    // Both line ends are below every printable byte: one comparison lets
    // nearly all bytes pass.
    if (static_cast<unsigned char>(bytes_at[i]) > '\r') {
      continue;
    }
    char c = bytes_at[i];
    if (c != '\n' && c != '\r') {
      continue;
    }
    *next++ = Span{begin, i};
    // CR LF is one line end; LF CR is two.
    if (c == '\r' && i + 1 < size && bytes_at[i + 1] == '\n') {
      ++i;
    }
    begin = i + 1;
  }
  if (begin < size) {
    *next++ = Span{begin, size};
  }
  list.count_ = static_cast<std::size_t>(next - list.lines_.get());
  return list;
}

void LineList::FailIndex() { throw LineIndexFailure("Line index out of range"); }

}  // namespace blinkfetch
