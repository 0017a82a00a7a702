// SPDX-License-Identifier: MIT
// The entry point: options, the run and the report of a failure.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "app/terminal_fit.h"
#include "logos/logos.h"

namespace blinkfetch {

// The exit status after a failure that no probe absorbed.
inline constexpr int kFailureStatus = 217;
// The exit status after a command-line error.
inline constexpr int kUsageStatus = 2;

// What a command line asks the program to do.
struct CommandLine {
  enum class Action { kRun, kHelp, kVersion, kListLogos, kUsageError };
  Action action = Action::kRun;
  Options options;
  // --logo: the logo to draw; nullptr for the system's own.
  const Logo* logo = nullptr;
  // For kUsageError: what the report says after "blinkfetch: ", the
  // offending argument's control bytes shown as "?".
  std::string error;
};

// The command line's arguments after the program's name: --inline, --light,
// --plain and --logo NAME (or --logo=NAME, NAME a logo's key) in any order
// and combination, each at most once; or -h, --help, -V, -v, --version or
// --list-logos alone. NAME is a logo's key or other ID in any case, or
// "default". Anything else is a usage error naming the first argument that
// does not fit, or the option given twice; a missing or unknown logo's name
// points to --list-logos. The name is missing after --logo= and when --logo
// is followed by nothing, an empty word or one of the options.
CommandLine ParseCommandLine(int argc, const char* const* argv);

// The kind and message a failure is reported with: a FatalFailure's own, or
// "MemoryFailure" / "Out of memory" for an allocation failure, or
// "InternalFailure" and the exception's text for anything else.
std::pair<std::string_view, std::string_view> DescribeFailure(const std::exception& failure);

// The whole program: options, probes and screen. Reports a failure that
// escapes on standard error and returns kFailureStatus.
int Main(int argc, const char* const* argv);

}  // namespace blinkfetch
