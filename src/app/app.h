// SPDX-License-Identifier: MIT
// The entry point: options, the run and the report of a failure.
#pragma once

#include <exception>
#include <string_view>
#include <utility>

namespace blinkfetch {

// The exit status after a failure that no probe absorbed.
inline constexpr int kFailureStatus = 217;
// The exit status after a command-line error.
inline constexpr int kUsageStatus = 2;

// The kind and message a failure is reported with: a Failure's own, or
// "MemoryFailure" / "Out of memory" for an allocation failure, or
// "InternalFailure" and the exception's text for anything else.
std::pair<std::string_view, std::string_view> DescribeFailure(const std::exception& failure);

// The whole program: options, probes and screen. Reports a failure that
// escapes on standard error and returns kFailureStatus.
int Main(int argc, const char* const* argv);

}  // namespace blinkfetch
