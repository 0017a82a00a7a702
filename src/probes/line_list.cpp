// SPDX-License-Identifier: MIT
#include "probes/line_list.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "common/failures.h"
#include "probes/file_access.h"

namespace blinkfetch {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
constexpr std::uint32_t kReplacement = 0xFFFD;

// Writes code_point as UTF-8 at out; returns the end of what it wrote.
char* PutUtf8(char* out, std::uint32_t code_point) {
  if (code_point < 0x80) {
    *out++ = static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    *out++ = static_cast<char>(0xC0 | (code_point >> 6));
    *out++ = static_cast<char>(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (code_point >> 12));
    *out++ = static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (code_point & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (code_point >> 18));
    *out++ = static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (code_point & 0x3F));
  }
  return out;
}

}  // namespace

// A unit below U+10000 becomes at most three bytes, a surrogate pair (four
// bytes) exactly four: 3 bytes per 2 and 3 more is room enough.
char* DecodeUtf16(std::string_view bytes, bool big_endian, char* out) {
  auto unit_at = [&](std::size_t i) -> std::uint32_t {
    auto hi = static_cast<unsigned char>(bytes[big_endian ? i : i + 1]);
    auto lo = static_cast<unsigned char>(bytes[big_endian ? i + 1 : i]);
    return (std::uint32_t{hi} << 8) | lo;
  };
  std::size_t i = 0;
  while (i + 1 < bytes.size()) {
    std::uint32_t unit = unit_at(i);
    i += 2;
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < bytes.size()) {
      std::uint32_t next = unit_at(i);
      if (next >= 0xDC00 && next <= 0xDFFF) {
        i += 2;
        out = PutUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
        continue;
      }
    }
    out = PutUtf8(out, (unit >= 0xD800 && unit <= 0xDFFF) ? kReplacement : unit);
  }
  if (i < bytes.size()) {
    out = PutUtf8(out, kReplacement);
  }
  return out;
}

Outcome<LineList> LineList::Load(const char* path) { return LoadFrom(path, true); }

Outcome<LineList> LineList::LoadText(const char* path) { return LoadFrom(path, false); }

Outcome<LineList> LineList::LoadFrom(const char* path, bool split) {
  // A file that fails before its first byte arrives was never read: to the
  // caller that is the same as a file that would not open.
  Outcome<FileHandle> file = OpenForReading(path);
  if (!file) {
    return Fault{FailureKind::kFileLoad, file.Cause().message};
  }
  // Storage of the file's size, read into straight: a heap block of the
  // largest size would put the next block a page or more further on for a
  // file of some hundred bytes. A file of the kernel's, which tells no size,
  // is read into the scratch buffer, whose first page serves every such read
  // of a run, and kept in storage of the size read; so is one that grew
  // since it was opened.
  std::size_t expected = std::min(file->SizeWhenOpened(), kWholeFileLimit);
  std::span<char> scratch = ReadScratch().first(kWholeFileLimit);
  std::size_t size = 0;
  if (expected > 0) {
    auto storage = std::make_unique_for_overwrite<char[]>(expected);
    Outcome<std::size_t> got = ReadUpTo(*file, {storage.get(), expected});
    if (!got) {
      return Fault{FailureKind::kFileLoad, got.Cause().message};
    }
    if (*got < expected || expected == kWholeFileLimit) {
      return FromStorage(std::move(storage), *got, split);
    }
    // As many bytes as the size said: the next read tells whether that is
    // the end (a read error there ends the content, as after any byte).
    Outcome<std::size_t> more = ReadUpTo(*file, scratch.subspan(expected));
    if (!more || *more == 0) {
      return FromStorage(std::move(storage), expected, split);
    }
    std::memcpy(scratch.data(), storage.get(), expected);
    size = expected + *more;
  } else {
    Outcome<std::size_t> got = ReadUpTo(*file, scratch);
    if (!got) {
      return Fault{FailureKind::kFileLoad, got.Cause().message};
    }
    size = *got;
  }
  auto storage = std::make_unique_for_overwrite<char[]>(size);
  std::memcpy(storage.get(), scratch.data(), size);
  return FromStorage(std::move(storage), size, split);
}

LineList LineList::FromBytes(std::string_view bytes) {
  auto storage = std::make_unique_for_overwrite<char[]>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), storage.get());
  return FromStorage(std::move(storage), bytes.size());
}

LineList LineList::FromStorage(std::unique_ptr<char[]> storage, std::size_t size, bool split) {
  LineList list;
  std::string_view raw(storage.get(), size);
  if (raw.starts_with(kUtf8Mark)) {
    list.storage_ = std::move(storage);
    list.text_ = raw.substr(kUtf8Mark.size());
  } else if (raw.starts_with(kUtf16LeMark) || raw.starts_with(kUtf16BeMark)) {
    std::string_view units = raw.substr(kUtf16LeMark.size());
    list.storage_ = std::make_unique_for_overwrite<char[]>(units.size() / 2 * 3 + 3);
    char* end = DecodeUtf16(units, raw.starts_with(kUtf16BeMark), list.storage_.get());
    list.text_ = {list.storage_.get(), static_cast<std::size_t>(end - list.storage_.get())};
  } else {
    list.storage_ = std::move(storage);
    list.text_ = raw;
  }
  if (split) {
    list.Split();
  }
  return list;
}

const char* FindLineEnd(const char* at, const char* end) {
  // The C library's search reads many bytes a step: the first LF, then a CR
  // before it, so that no byte is read twice.
  const auto* lf =
      static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
  const char* stop = lf != nullptr ? lf : end;
  const auto* cr =
      static_cast<const char*>(std::memchr(at, '\r', static_cast<std::size_t>(stop - at)));
  return cr != nullptr ? cr : stop;
}

void LineList::Split() {
  // One pass over the bytes. Every line but the last ends in at least one
  // byte, so there are never more lines than bytes: the table is sized once
  // and never grows, and is left uninitialised, as only the entries written
  // are read.
  const auto size = static_cast<std::uint32_t>(text_.size());
  lines_ = std::make_unique_for_overwrite<Span[]>(size);
  Span* next = lines_.get();
  const char* bytes = text_.data();
  std::uint32_t begin = 0;
  auto end_line_at = [&](std::uint32_t at) {
    // The LF of a CR LF pair, already taken with its CR.
    if (at < begin) [[unlikely]] {
      return;
    }
    *next++ = Span{begin, at};
    begin = at + 1;
    // CR LF is one line end; LF CR is two.
    if (bytes[at] == '\r' && begin < size && bytes[begin] == '\n') [[unlikely]] {
      ++begin;
    }
  };
  std::uint32_t i = 0;
  if constexpr (kWordAtATime) {
    // Most files end their lines with LF alone: one search for a CR tells,
    // and then a word costs one mask and a line end a few instructions.
    if (std::memchr(bytes, '\r', size) == nullptr) {
      for (; size - i >= 8; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, sizeof word);
        for (std::uint64_t ends = BytesEqualTo(word, '\n'); ends != 0; ends &= ends - 1) {
          std::uint32_t at = i + static_cast<std::uint32_t>(std::countr_zero(ends)) / 8;
          *next++ = Span{begin, at};
          begin = at + 1;
        }
      }
    } else {
      for (; size - i >= 8; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, sizeof word);
        // A file with CRs whose lines are long, or no lines at all: most
        // words hold no line end, and cost a test that tells so.
        if (!HoldsByteUpToCr(word)) [[likely]] {
          continue;
        }
        for (std::uint64_t ends = LineEndBits(word); ends != 0; ends &= ends - 1) {
          end_line_at(i + static_cast<std::uint32_t>(std::countr_zero(ends)) / 8);
        }
      }
    }
  }
  for (; i < size; ++i) {
    if (bytes[i] == '\n' || bytes[i] == '\r') {
      end_line_at(i);
    }
  }
  if (begin < size) {
    *next++ = Span{begin, size};
  }
  count_ = static_cast<std::size_t>(next - lines_.get());
}

void LineList::FailIndex() { throw LineIndexFailure("Line index out of range"); }

}  // namespace blinkfetch
