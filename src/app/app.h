// The program driver: the display buffers, the probe phase, the screen, and
// the entry point.
#pragma once

#include <array>
#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace blinkfetch {

// Fixed-size display buffers. They record no length: a value is always
// written at the buffer's full size, NUL padding included.
using LongField = std::array<char, 40>;
using ShortField = std::array<char, 20>;

// The probe results, filled once by RunProbes and read by DrawScreen.
extern LongField DistroText;
extern LongField HostText;
extern LongField KernelText;
extern ShortField UptimeText;
extern ShortField MemoryText;

// The exit status after a failure that no probe absorbed.
inline constexpr int kFailureStatus = 217;
// The exit status after a command-line error.
inline constexpr int kUsageStatus = 2;

// text with every control byte (0x01 to 0x1F, 0x7F) made "?", every UTF-8
// C1 control (C2 80 to C2 9F) made "??", and every byte 0x80 to 0x9F outside
// a well-formed UTF-8 sequence made "?", so that a value read from a file
// cannot command a terminal, UTF-8 or 8-bit. Valid UTF-8 otherwise passes
// unchanged; lengths and positions stay as they were.
std::string NeutralizeControls(std::string_view text);

// Stores text in a buffer: its first bytes up to the buffer's size, after
// NeutralizeControls (applied again to the cut, so a character cut in two
// leaves no raw C1 byte), and NUL bytes in the rest.
void FillField(std::span<char> field, std::string_view text);

// Runs the five probes in order and stores their results.
void RunProbes();

// Paints the screen from the stored results. Throws IoFailure when the
// output fails.
void DrawScreen();

// The kind and message a failure is reported with: a Failure's own, or
// "MemoryFailure" / "Out of memory" for an allocation failure, or
// "InternalFailure" and the exception's text for anything else.
std::pair<std::string_view, std::string_view> DescribeFailure(const std::exception& failure);

// The whole program: options, probes and screen. Reports a failure that
// escapes on standard error and returns kFailureStatus.
int Main(int argc, const char* const* argv);

}  // namespace blinkfetch
