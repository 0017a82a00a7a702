// SPDX-License-Identifier: MIT
// A whole text file as lines.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/outcome.h"

namespace blinkfetch {

// The whole content of a text file as lines. Byte-order marks are removed and
// UTF-16 is decoded to UTF-8; LF, CR and CR LF each end a line.
class LineList {
 public:
  // Loads the first 64 KiB of a regular file: the lines, or a fault of kind
  // kFileLoad when the file cannot be opened, is no regular file, or fails
  // before its first byte. A read error part-way keeps what was read.
  static Outcome<LineList> Load(const char* path);
  // Loads and decodes the file as Load does, without a table of its lines,
  // for a reader that walks Text() itself: Count() is 0.
  static Outcome<LineList> LoadText(const char* path);
  // The lines of raw file content, decoded as Load does. Only the tests and
  // the fuzz targets call it.
  static LineList FromBytes(std::string_view bytes);

  std::size_t Count() const { return count_; }
  // The line at a zero-based index, without its line end: a view into
  // Text(). An index at or beyond Count() is a fault of the caller: it
  // throws LineIndexFailure.
  std::string_view Line(std::size_t index) const {
    if (index >= count_) [[unlikely]] {
      FailIndex();
    }
    Span span = lines_[index];
    return {text_.data() + span.begin, span.end - span.begin};
  }
  // The decoded content that every line is a view into, line ends included.
  std::string_view Text() const { return text_; }

 private:
  struct Span {
    std::uint32_t begin;
    std::uint32_t end;
  };

  // Takes raw content of size bytes, decodes it and, with split, splits it
  // into lines.
  static LineList FromStorage(std::unique_ptr<char[]> storage, std::size_t size, bool split = true);
  static Outcome<LineList> LoadFrom(const char* path, bool split);
  void Split();
  [[noreturn]] static void FailIndex();

  std::unique_ptr<char[]> storage_;
  std::string_view text_;  // within storage_
  std::unique_ptr<Span[]> lines_;
  std::size_t count_ = 0;
};

// The first CR or LF from at on, or end: where the line that starts at at
// ends.
const char* FindLineEnd(const char* at, const char* end);

// Eight bytes at a time, where the machine loads them lowest address first.
inline constexpr bool kWordAtATime = std::endian::native == std::endian::little;

// The high bit of every byte of an eight-byte word that equals byte, and
// no other bit.
constexpr std::uint64_t BytesEqualTo(std::uint64_t word, unsigned char byte) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F;
  std::uint64_t zero_where_equal = word ^ (kOnes * byte);
  // Adding 0x7F to the low seven bits sets a byte's high bit unless they are
  // all 0; no carry crosses into the next byte.
  std::uint64_t nonzero_low = (zero_where_equal & kLow7) + kLow7;
  return ~(nonzero_low | zero_where_equal | kLow7);
}

// The high bit of every byte of an eight-byte word that is CR or LF.
constexpr std::uint64_t LineEndBits(std::uint64_t word) {
  return BytesEqualTo(word, '\n') | BytesEqualTo(word, '\r');
}

// Whether an eight-byte word holds a byte up to CR (0x0D), as a CR or LF
// is: one subtraction and two masks, where LineEndBits takes twice that. The
// answer is exact: a byte is marked wrongly only when a lower byte, itself
// up to CR, borrows from it. A word of text rarely holds one.
constexpr bool HoldsByteUpToCr(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHigh = 0x8080808080808080;
  return ((word - kOnes * ('\r' + 1)) & ~word & kHigh) != 0;
}

// Writes UTF-16 code units (big_endian or little-endian) as UTF-8 at out,
// which has room for 3 bytes per 2 and 3 more, reading no byte outside
// bytes. An unpaired surrogate or an odd last byte becomes U+FFFD, so nothing
// is dropped silently. Returns the end of what it wrote. LineList decodes
// with it; the tests call it on its own.
char* DecodeUtf16(std::string_view bytes, bool big_endian, char* out);

}  // namespace blinkfetch
