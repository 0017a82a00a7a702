// SPDX-License-Identifier: MIT
// The system probes: one function per information row, each returning a text
// and absorbing its own expected failures, plus the helpers they share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace blinkfetch {

// The distribution's display name from /etc/os-release (see DistroName), or
// "Unknown" when the file cannot be opened.
std::string ReadDistro();

// The first line of /proc/sys/kernel/hostname, or "Unknown".
std::string ReadHostname();

// The kernel's type and release, "Linux  6.1.0". On a file failure, writes a
// diagnostic line to standard output and returns "Unknown".
std::string ReadKernel();

// Time since the system started, "3 days, 04:05:06".
std::string ReadUptime();

// Used and total memory in gibibytes, "3.54GB / 15.56GB", or "Unknown".
std::string ReadMemory();

// The whole content of a text file as lines. Byte-order marks are removed and
// UTF-16 is decoded to UTF-8; LF, CR and CR LF each end a line.
class LineList {
 public:
  // Loads the first 64 KiB of a regular file. Throws OpenFailure when it
  // cannot be opened, is no regular file, or fails before its first byte; a
  // read error part-way keeps what was read.
  static LineList Load(const char* path);
  // The lines of raw file content, decoded as Load does.
  static LineList FromBytes(std::string bytes);

  std::size_t Count() const { return lines_.size(); }
  // The line at a zero-based index, without its line end. Throws
  // LineIndexFailure unless index < Count().
  std::string_view Line(std::size_t index) const;

 private:
  std::string text_;
  std::vector<std::pair<std::size_t, std::size_t>> lines_;  // begin, end
};

// The part of text after the first start_marker and before the first
// end_marker, each searched from the beginning of text: "MemFree: 12 kB"
// with "MemFree:" and "kB" gives " 12 ". When end_marker does not occur, or
// occurs before start_marker ends, the result is empty. When start_marker
// does not occur, the part begins at zero-based offset
// length(start_marker) - 1, as if the marker had matched one character
// before the text.
std::string TextBetween(std::string_view text, std::string_view start_marker,
                        std::string_view end_marker);

// Deletes the first character of the first occurrence of pattern until
// pattern no longer occurs; for one character, removes every occurrence.
std::string StripAll(std::string_view text, std::string_view pattern);

// The value of a decimal number. Bytes 0 to 32 are trimmed from both ends
// first; the rest must be at most 255 bytes and be, in full: an optional
// sign, then either digits with an optional fraction ("12", "12.5", but not
// "1." or ".5") and an optional exponent ("e" or "E", an optional sign,
// digits), or the word Inf or Nan in any letter case. A value beyond the
// range of a double is infinite. Throws NumberFormatFailure for any other
// text.
double ParseNumber(std::string_view text);

// value in fixed notation with two decimals, rounded half away from zero after
// reduction to 17 significant digits; "-" whenever the sign bit is set.
std::string FormatFixed2(double value);

// The memory text for the lines of a memory summary, or "Unknown" when a
// field is missing or not a number, or a figure is not finite.
std::string FormatMemory(const LineList& meminfo);

// The uptime text for a millisecond count.
std::string FormatUptime(std::uint64_t milliseconds);

// Milliseconds from the first field of /proc/uptime ("276306.45 1000.00"), or
// nothing when it does not parse.
std::optional<std::uint64_t> ParseUptime(std::string_view text);

// The distribution name in the lines of an os-release file: the value of the
// last PRETTY_NAME= line, without its quotes; in a file without one, the value
// of the last quoted *_NAME= line with at least six characters of key. The
// empty text when neither is there.
std::string DistroName(const LineList& os_release);

// The probes with their file paths as arguments, for tests.
std::string ReadDistroFrom(const char* path);
std::string ReadHostnameFrom(const char* path);
std::string ReadKernelFrom(const char* ostype_path, const char* osrelease_path);
std::string ReadUptimeFrom(const char* path);
std::string ReadMemoryFrom(const char* path);

}  // namespace blinkfetch
