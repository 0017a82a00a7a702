// SPDX-License-Identifier: MIT
// The system probes: one function per information row, each returning a text
// and absorbing its own expected failures.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "probes/line_list.h"

namespace blinkfetch {

// What an os-release file says of the distribution.
struct DistroReading {
  // The display name (see DistroName).
  std::string name;
  // The values of the last ID= and ID_LIKE= lines, without the blanks
  // around them and one pair of matching quotes; empty when not assigned.
  // Views into the text that was read, never copied, so that an ID of any
  // length costs no more than its reading: into source when the probe read
  // the file itself, else into the caller's text.
  std::string_view id;
  std::string_view id_like;
  // The file the probe read (empty for a reading of the caller's text).
  LineList source;
};

// The distribution from /etc/os-release, or from /usr/lib/os-release when
// that cannot be opened: its name, "Linux" (os-release(5)'s default) when
// the file names nothing, "Unknown" with no IDs when neither opens.
DistroReading ReadDistro();

// The first line of /proc/sys/kernel/hostname, or "Unknown".
std::string ReadHostname();

// The kernel row, and the diagnostic line of a file failure.
struct KernelReading {
  // The kernel's type and release, "Linux  6.1.0", or "Unknown" on a file
  // failure.
  std::string text;
  // Empty, or on a file failure "File handling error occurred. Details: "
  // and the first failure's message, without a line end.
  std::string diagnostic;
};

// The kernel's type and release from /proc/sys/kernel; writes nothing.
KernelReading ReadKernel();

// Time since the system started, "3 days, 04:05:06": from /proc/uptime, or
// from the boot clock when that cannot be read or does not parse.
std::string ReadUptime();

// Used and total memory in gibibytes, "3.54GB / 15.56GB", or "Unknown".
std::string ReadMemory();

// The memory text for the lines of a memory summary: MemTotal less MemFree,
// Buffers, Cached and SReclaimable, a missing one of the last three counting
// as 0. "Unknown" when MemTotal or MemFree is missing, a field present is
// not a number, or a figure is not finite.
std::string FormatMemory(const LineList& meminfo);

// The uptime text for a millisecond count.
std::string FormatUptime(std::uint64_t milliseconds);

// Milliseconds from the first field of /proc/uptime ("276306.45 1000.00"), or
// nothing when it does not parse.
std::optional<std::uint64_t> ParseUptime(std::string_view text);

// The distribution name in the lines of an os-release file, by the first of
// these rules that gives a text: the value of the last PRETTY_NAME= line,
// without its quotes; the value of the last quoted *_NAME= line with at least
// six characters of key; the value of the last NAME= line, without its
// quotes. The empty text when none does.
std::string DistroName(const LineList& os_release);

// The name by DistroName and the IDs, in one pass over the lines.
// The IDs are views into os_release, which must outlive the reading.
DistroReading ReadOsRelease(const LineList& os_release);
DistroReading ReadOsRelease(LineList&& os_release) = delete;

// The same for the decoded text of an os-release file, walked line by line
// where each starts, without a table of its lines.
DistroReading ReadOsReleaseText(std::string_view text);

// The probes with their file paths as arguments, for tests.
DistroReading ReadDistroFrom(const char* path, const char* fallback_path);
std::string ReadHostnameFrom(const char* path);
KernelReading ReadKernelFrom(const char* ostype_path, const char* osrelease_path);
std::string ReadUptimeFrom(const char* path);
std::string ReadMemoryFrom(const char* path);

}  // namespace blinkfetch
