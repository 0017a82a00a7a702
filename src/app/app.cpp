// SPDX-License-Identifier: MIT
#include "app/app.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <initializer_list>
#include <new>
#include <string>
#include <utility>

#include "app/screen.h"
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
    "      --plain    print the rows as five lines of plain text, no screen\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the version and exit\n"
    "\n"
    "With NO_COLOR set and not empty, the screen has no colour. On a terminal\n"
    "that cannot show the screen (TERM unset, empty or dumb, or a window too\n"
    "small for it), the rows come as plain text, as with --plain. Output to a\n"
    "pipe or a file always gets the screen unless --plain is given.\n"
    "\n"
    "The manual page blinkfetch(1) tells where each row comes from.\n";

// Writes "blinkfetch: " and the pieces as one line to standard error, without
// allocating: this also reports running out of memory. A line longer than
// the buffer is cut. There is nowhere left to report a failure of the write
// itself, so it is ignored.
void WriteError(std::initializer_list<std::string_view> pieces) {
  std::array<char, 1024> line;
  std::size_t used = 0;
  auto append = [&](std::string_view piece) {
    std::size_t count = std::min(piece.size(), line.size() - 1 - used);
    std::copy_n(piece.begin(), count, line.begin() + static_cast<std::ptrdiff_t>(used));
    used += count;
  };
  append("blinkfetch: ");
  for (std::string_view piece : pieces) {
    append(piece);
  }
  line[used++] = '\n';
  WriteAll(STDERR_FILENO, std::string_view(line.data(), used));
}

bool IsHelp(std::string_view option) { return option == "-h" || option == "--help"; }
bool IsVersion(std::string_view option) { return option == "-V" || option == "--version"; }
bool IsPlain(std::string_view option) { return option == "--plain"; }

// Paints the rows in the form that suits where they go.
void Run(bool plain) {
  RunProbes();
  // --plain needs nothing of the terminal, so it is not asked.
  TerminalSize terminal = plain ? TerminalSize{} : QueryTerminal();
  switch (
      ChooseForm(plain, std::getenv("NO_COLOR"), std::getenv("TERM"), terminal, ScreenColumns())) {
    case ScreenForm::kScreen:
      DrawScreen(true);
      break;
    case ScreenForm::kScreenWithoutColor:
      DrawScreen(false);
      break;
    case ScreenForm::kText:
      WriteText();
      break;
  }
}

// Handles a command line with arguments.
int RunOptions(int argc, const char* const* argv) {
  std::string_view option = argv[1];
  if (!IsHelp(option) && !IsVersion(option) && !IsPlain(option)) {
    WriteError(
        {"unrecognized argument '", NeutralizeControls(option), "'; try 'blinkfetch --help'"});
    return kUsageStatus;
  }
  if (argc > 2) {
    WriteError(
        {"unexpected argument '", NeutralizeControls(argv[2]), "'; try 'blinkfetch --help'"});
    return kUsageStatus;
  }
  if (IsPlain(option)) {
    Run(true);
  } else if (IsHelp(option)) {
    WriteBytes(kUsage);
  } else {
    WriteLine("blinkfetch " BLINKFETCH_VERSION);
  }
  return 0;
}

}  // namespace

std::pair<std::string_view, std::string_view> DescribeFailure(const std::exception& failure) {
  if (const auto* own = dynamic_cast<const Failure*>(&failure)) {
    return {own->Kind(), own->Message()};
  }
  if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr) {
    return {"MemoryFailure", "Out of memory"};
  }
  return {"InternalFailure", failure.what()};
}

int Main(int argc, const char* const* argv) {
  // A file-size limit on standard output would otherwise kill the program
  // without a word; ignored, it is a failed write like a full disk.
  std::signal(SIGXFSZ, SIG_IGN);
  // The one place that catches everything: whatever escapes the probes or
  // the drawing ends the run with a report.
  try {
    if (argc > 1) {
      return RunOptions(argc, argv);
    }
    Run(false);
    return 0;
  } catch (const std::exception& failure) {
    auto [kind, message] = DescribeFailure(failure);
    WriteError({kind, ": ", message});
  } catch (...) {
    WriteError({"InternalFailure: Unknown failure"});
  }
  return kFailureStatus;
}

}  // namespace blinkfetch
