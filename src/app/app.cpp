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

#include "app/control_bytes.h"
#include "app/screen.h"
#include "app/terminal_fit.h"
#include "common/failures.h"
#include "logos/logos.h"
#include "term/term.h"

#ifndef BLINKFETCH_VERSION
#error "BLINKFETCH_VERSION must be defined by the build"
#endif

namespace blinkfetch {
namespace {

constexpr std::string_view kUsage =
    "Usage: blinkfetch [--inline] [--light] [--plain] [--logo NAME]\n"
    "Paint a screen of system information: a logo for the distribution, then\n"
    "the distribution, host name, kernel, uptime and memory use.\n"
    "\n"
    "      --inline   draw the picture at the cursor as lines of text, without\n"
    "                 clearing the terminal\n"
    "      --light    colours for a light background\n"
    "      --plain    print the rows as five lines of plain text, no picture\n"
    "      --logo NAME, --logo=NAME\n"
    "                 draw the logo NAME, whatever the system is: any word\n"
    "                 of --list-logos, in any case\n"
    "      --list-logos\n"
    "                 list the logos' names, each with the os-release IDs\n"
    "                 that pick it, and exit\n"
    "  -h, --help     show this help and exit\n"
    "  -V, -v, --version\n"
    "                 show the version and exit\n"
    "\n"
    "By default the terminal is cleared and the screen painted from its top.\n"
    "The logo is the one for the name Arch, Artix or Pop!_OS, or else the one\n"
    "for the first word of os-release's ID, then ID_LIKE, that has one.\n"
    "With NO_COLOR set and not empty, the picture has no colour; with\n"
    "COLORFGBG naming a light background (last field 7 or 15), it has the\n"
    "colours of --light. On a terminal that cannot show the picture (TERM\n"
    "unset, empty or dumb, or a window too small for it), the rows come as\n"
    "plain text, as with --plain. Output to a pipe or a file always gets the\n"
    "picture unless --plain is given.\n"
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
  (void)WriteAll(STDERR_FILENO, std::string_view(line.data(), used));
}

bool IsHelp(std::string_view option) { return option == "-h" || option == "--help"; }
bool IsVersion(std::string_view option) {
  return option == "-V" || option == "-v" || option == "--version";
}
bool IsListLogos(std::string_view option) { return option == "--list-logos"; }
bool StandsAlone(std::string_view option) {
  return IsHelp(option) || IsVersion(option) || IsListLogos(option);
}

constexpr std::string_view kLogoOption = "--logo";

// A word the program reads as one of its options.
bool IsOption(std::string_view word) {
  return StandsAlone(word) || word == "--inline" || word == "--light" || word == "--plain" ||
         word == kLogoOption || word.starts_with("--logo=");
}

// A usage error whose report, after "blinkfetch: ", is error.
CommandLine Refused(std::string error) {
  CommandLine command_line;
  command_line.action = CommandLine::Action::kUsageError;
  command_line.error = std::move(error);
  return command_line;
}

CommandLine UsageError(std::string_view what, std::string_view argument) {
  return Refused(std::string(what)
                     .append(" argument '")
                     .append(NeutralizeControls(argument))
                     .append("'; try 'blinkfetch --help'"));
}

CommandLine GivenTwice(std::string_view option) {
  return Refused(std::string("'").append(option).append("' given twice; try 'blinkfetch --help'"));
}

CommandLine LogoError(std::string_view what) {
  return Refused(std::string(what).append("; try 'blinkfetch --list-logos'"));
}

// One line per logo: its key, then the other IDs that pick it.
std::string LogoList() {
  std::string out;
  for (const Logo& logo : Logos()) {
    out.append(logo.key);
    for (std::string_view other : logo.also) {
      out.append(" ").append(other);
    }
    out.push_back('\n');
  }
  return out;
}

// Paints the rows in the look that suits where they go, with that logo when
// one is given.
void Run(const Options& options, const Logo* logo) {
  RunProbes();
  if (logo != nullptr) {
    DistroLogo = logo;
  }
  // --plain needs nothing of the terminal, so it is not asked.
  Look look = ChooseLook(options, ReadSurroundings(!options.plain), ScreenColumns());
  if (look.form == Form::kScreen) {
    DrawScreen(look.palette);
    return;
  }
  // Standard output holds the picture or the five rows alone, for the
  // scripts and pagers that read them.
  if (!KernelDiagnostic.empty()) {
    WriteError({KernelDiagnostic});
  }
  if (look.form == Form::kInline) {
    DrawInline(look.palette);
  } else {
    WriteText();
  }
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine command_line;
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    // Nothing goes with --help, --version or --list-logos, themselves
    // included.
    if (command_line.action != CommandLine::Action::kRun) {
      bool again =
          (command_line.action == CommandLine::Action::kHelp && IsHelp(argument)) ||
          (command_line.action == CommandLine::Action::kVersion && IsVersion(argument)) ||
          (command_line.action == CommandLine::Action::kListLogos && IsListLogos(argument));
      return again ? GivenTwice(argument) : UsageError("unexpected", argument);
    }
    if (argument == kLogoOption || argument.starts_with("--logo=")) {
      if (command_line.logo != nullptr) {
        return GivenTwice(kLogoOption);
      }
      std::string_view name;
      if (argument == kLogoOption) {
        // The next word is the name unless it is one of the options: then
        // the name was left out, as it was at the end of the line.
        name = i + 1 == argc || IsOption(argv[i + 1]) ? std::string_view() : argv[++i];
      } else {
        name = argument.substr(kLogoOption.size() + 1);
      }
      if (name.empty()) {
        return LogoError("option '--logo' needs a logo's name");
      }
      command_line.logo = FindLogoByWord(name);
      if (command_line.logo == nullptr) {
        return LogoError("unknown logo '" + NeutralizeControls(name) + "'");
      }
      continue;
    }
    bool* flag = nullptr;
    if (argument == "--inline") {
      flag = &command_line.options.inline_picture;
    } else if (argument == "--light") {
      flag = &command_line.options.light;
    } else if (argument == "--plain") {
      flag = &command_line.options.plain;
    } else if (!StandsAlone(argument)) {
      return UsageError("unrecognized", argument);
    }
    // --help, --version and --list-logos stand alone; the others go once
    // each.
    if (flag == nullptr && i > 1) {
      return UsageError("unexpected", argument);
    }
    if (flag != nullptr && *flag) {
      return GivenTwice(argument);
    }
    if (flag != nullptr) {
      *flag = true;
    } else if (IsHelp(argument)) {
      command_line.action = CommandLine::Action::kHelp;
    } else if (IsVersion(argument)) {
      command_line.action = CommandLine::Action::kVersion;
    } else {
      command_line.action = CommandLine::Action::kListLogos;
    }
  }
  return command_line;
}

std::pair<std::string_view, std::string_view> DescribeFailure(const std::exception& failure) {
  if (const auto* own = dynamic_cast<const FatalFailure*>(&failure)) {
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
    CommandLine command_line = ParseCommandLine(argc, argv);
    switch (command_line.action) {
      case CommandLine::Action::kUsageError:
        WriteError({command_line.error});
        return kUsageStatus;
      case CommandLine::Action::kHelp:
        WriteBytes(kUsage);
        return 0;
      case CommandLine::Action::kVersion:
        WriteLine("blinkfetch " BLINKFETCH_VERSION);
        return 0;
      case CommandLine::Action::kListLogos:
        WriteBytes(LogoList());
        return 0;
      case CommandLine::Action::kRun:
        break;
    }
    Run(command_line.options, command_line.logo);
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
