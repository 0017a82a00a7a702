#include "app/app.h"

#include <unistd.h>

#include <exception>
#include <string>

#include "common/failures.h"
#include "term/term.h"

#ifndef BLINKFETCH_VERSION
#error "BLINKFETCH_VERSION must be defined by the build"
#endif

namespace blinkfetch {
namespace {

constexpr std::string_view kUsage =
    "Usage: blinkfetch [OPTION]\n"
    "Paint a screen of system information: a logo for the distribution, then\n"
    "the distribution, host name, kernel, uptime and memory use.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the version and exit\n"
    "\n"
    "The manual page blinkfetch(1) tells where each row comes from.\n";

// Writes a line to standard error; there is nowhere left to report a failure
// of that, so it is ignored.
void WriteError(std::string line) {
  line.push_back('\n');
  WriteAll(STDERR_FILENO, line);
}

bool IsHelp(std::string_view option) { return option == "-h" || option == "--help"; }
bool IsVersion(std::string_view option) { return option == "-V" || option == "--version"; }

// Handles a command line with arguments; nothing of the screen is drawn.
int RunOptions(int argc, const char* const* argv) {
  std::string_view option = argv[1];
  if (!IsHelp(option) && !IsVersion(option)) {
    WriteError("blinkfetch: unrecognized argument '" + NeutralizeControls(option) +
               "'; try 'blinkfetch --help'");
    return kUsageStatus;
  }
  if (argc > 2) {
    WriteError("blinkfetch: unexpected argument '" + NeutralizeControls(argv[2]) +
               "'; try 'blinkfetch --help'");
    return kUsageStatus;
  }
  if (IsHelp(option)) {
    WriteBytes(kUsage);
  } else {
    WriteLine("blinkfetch " BLINKFETCH_VERSION);
  }
  return 0;
}

}  // namespace

int Main(int argc, const char* const* argv) {
  // The one place that catches everything: whatever escapes the probes or
  // the drawing ends the run with a report.
  try {
    if (argc > 1) {
      return RunOptions(argc, argv);
    }
    RunProbes();
    DrawScreen();
    return 0;
  } catch (const Failure& failure) {
    WriteError(std::string("blinkfetch: ") + failure.Kind() + ": " + failure.Message());
  } catch (const std::exception& failure) {
    WriteError(std::string("blinkfetch: ") + failure.what());
  } catch (...) {
    WriteError("blinkfetch: unknown failure");
  }
  return kFailureStatus;
}

}  // namespace blinkfetch
