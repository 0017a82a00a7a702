// SPDX-License-Identifier: MIT
#include "app/app.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "common/failures.h"
#include "test_support.h"

namespace blinkfetch {
namespace {

// What one run of Main left behind: its exit status and the text it wrote to each stream, kept
// apart so that a test can require one of them to be empty.
struct RunResult {
  // Main returns 0, kUsageStatus or kFailureStatus, so a -1 still here means that no status was
  // ever stored.
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the whole program in this process, with args as the words after the program's name. The
// name is put in front because ParseCommandLine starts at index 1; without it the first option
// would be skipped. No null pointer ends the array, which is fine as the parser goes by argc.
RunResult RunMain(std::vector<const char*> args) {
  args.insert(args.begin(), "blinkfetch");
  RunResult run;
  run.err = testing::CaptureStderr([&] {
    // The captures are nested: the inner one stores run.out while standard error is still being
    // captured, and run.err is filled once the outer one returns.
    run.out = testing::CaptureStdout(
        [&] { run.status = Main(static_cast<int>(args.size()), args.data()); });
  });
  return run;
}

TEST(Main, HelpAndVersion) {
  for (const char* option : {"--help", "-h"}) {
    RunResult run = RunMain({option});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.starts_with("Usage: blinkfetch")) << run.out;
    // It names every option the program takes, each as the help shows it.
    for (const char* named : {"--inline ", "--light ", "--plain ", "--logo NAME, --logo=NAME\n",
                              "--list-logos\n", "-h, --help ", "-V, -v, --version\n"}) {
      // The blanks and line ends in the searched texts tie a match to the option's own row:
      // "--inline " does not match the "[--inline]" of the usage line, which a bare "--inline"
      // would.
      EXPECT_NE(run.out.find(named), std::string::npos) << "the help lacks " << named;
    }
    // It ends on its last line of text, with one line end.
    EXPECT_TRUE(run.out.ends_with(".\n")) << run.out;
    EXPECT_FALSE(run.out.ends_with("\n\n")) << run.out;
    EXPECT_EQ(run.err, "");
  }
  for (const char* option : {"--version", "-V", "-v"}) {
    RunResult run = RunMain({option});
    EXPECT_EQ(run.status, 0);
    // The version comes from the test's own macro, so the build has to give it the same value as
    // the BLINKFETCH_VERSION that app.cpp prints.
    EXPECT_EQ(run.out, "blinkfetch " BLINKFETCH_TEST_VERSION "\n");
    EXPECT_EQ(run.err, "");
  }
}

TEST(Main, UsageErrorsDrawNothing) {
  // Which word is blamed, and how, depends on order. In "x --help" the x is met first and is
  // unrecognized; in "--help x" an option that stands alone has already been taken, so whatever
  // follows is unexpected. Control bytes are replaced one for one: ESC becomes one "?", and the
  // two bytes of U+009B become two.
  const std::pair<std::vector<const char*>, std::string> cases[] = {
      {{"--bogus"}, "blinkfetch: unrecognized argument '--bogus'; try 'blinkfetch --help'\n"},
      {{""}, "blinkfetch: unrecognized argument ''; try 'blinkfetch --help'\n"},
      {{"--help", "x"}, "blinkfetch: unexpected argument 'x'; try 'blinkfetch --help'\n"},
      {{"x", "--help"}, "blinkfetch: unrecognized argument 'x'; try 'blinkfetch --help'\n"},
      {{"\x1b[2J"}, "blinkfetch: unrecognized argument '?[2J'; try 'blinkfetch --help'\n"},
      {{"--help", "\x1b[2J"}, "blinkfetch: unexpected argument '?[2J'; try 'blinkfetch --help'\n"},
      {{"--version",
        "\xC2\x9B"
        "2J"},
       "blinkfetch: unexpected argument '??2J'; try 'blinkfetch --help'\n"},
      {{"--plain", "x"}, "blinkfetch: unrecognized argument 'x'; try 'blinkfetch --help'\n"},
      {{"--plain", "--plain"}, "blinkfetch: '--plain' given twice; try 'blinkfetch --help'\n"},
      {{"--inline", "--help"},
       "blinkfetch: unexpected argument '--help'; try 'blinkfetch --help'\n"},
  };
  for (const auto& [args, message] : cases) {
    RunResult run = RunMain(args);
    EXPECT_EQ(run.status, kUsageStatus);
    // A usage error returns from Main before Run is called, so no probe has run and nothing has
    // been painted.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, message);
  }
}

// However long the argument, the report is one line of at most 1024 bytes
// that still ends with its line end.
TEST(Main, UsageErrorIsOneBoundedLine) {
  // Both reports that quote an argument are tried: "unrecognized" with the long word alone, and
  // "unexpected" with it after --help.
  for (const char* first : {"--bogus", "--help"}) {
    std::string huge(2000, 'a');
    std::vector<const char*> args = {first, huge.c_str()};
    // The long word has to come first here, or the report would name the short "--bogus" and never
    // reach the limit. The string_view makes this a comparison of text, not of pointers.
    if (std::string_view(first) == "--bogus") {
      args = {huge.c_str()};
    }
    RunResult run = RunMain(args);
    EXPECT_EQ(run.status, kUsageStatus);
    // WriteError keeps the last of its 1024 bytes for the line end. The prefix takes 12, which
    // leaves 1011 for the error, so the closing quote and the hint after 2000 letters are cut off.
    EXPECT_LE(run.err.size(), 1024u);
    // This also guards the line-end check below: on an empty report, find would give npos, which
    // equals size() - 1 wrapped around, and that check would pass.
    EXPECT_GT(run.err.size(), 1000u) << "the line is cut, not dropped";
    EXPECT_TRUE(run.err.starts_with("blinkfetch: ")) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1);
  }
}

// On Linux a write to /dev/full fails as on a full disk. The failure leaves Run as an exception
// and is caught in Main, which writes the kind and message as one line. RunMain does not fit here,
// since it captures standard output instead of sending it to the device.
TEST(Main, OutputFailureIsReportedOnce) {
  RunResult run;
  run.err = testing::CaptureStderr([&] {
    testing::WithStdoutAt("/dev/full", [&] {
      const char* args[] = {"blinkfetch"};
      run.status = Main(1, args);
    });
  });
  EXPECT_EQ(run.status, kFailureStatus);
  EXPECT_EQ(run.err, "blinkfetch: IoFailure: Disk Full\n");
}

TEST(DescribeFailure, EveryFailureHasAKindAndAMessage) {
  using Description = std::pair<std::string_view, std::string_view>;
  EXPECT_EQ(DescribeFailure(IoFailure("Disk Full")), Description("IoFailure", "Disk Full"));
  EXPECT_EQ(DescribeFailure(LineIndexFailure("x")), Description("LineIndexFailure", "x"));
  // Never the C++ type name that what() gives.
  EXPECT_EQ(DescribeFailure(std::bad_alloc()), Description("MemoryFailure", "Out of memory"));
  // For a foreign exception the message is a view of what what() returns, so the exception has to
  // outlive the comparison. As a temporary inside the macro's argument, it does.
  EXPECT_EQ(DescribeFailure(std::runtime_error("broken")),
            Description("InternalFailure", "broken"));
}

// Every order and combination of the three form options, each once.
TEST(ParseCommandLine, FormOptionsCombine) {
  // The order matters: the place of a name is its bit in mask, and the checks below read bit 0 as
  // --inline, bit 1 as --light and bit 2 as --plain.
  const char* const names[] = {"--inline", "--light", "--plain"};
  // Orders the names by their text; a plain < on the pointers would compare addresses.
  auto before = [](const char* a, const char* b) {
    return std::string_view(a) < std::string_view(b);
  };
  // Eight subsets, from no option to all three. With their orders that makes 1 + 3 + 6 + 6 = 16
  // command lines.
  for (int mask = 0; mask < 8; ++mask) {
    std::vector<const char*> chosen;
    for (int bit = 0; bit < 3; ++bit) {
      if ((mask & (1 << bit)) != 0) {
        chosen.push_back(names[bit]);
      }
    }
    // next_permutation returns false after the last order, so starting anywhere but at the first
    // would skip some. Sorting and stepping have to use the same comparison.
    std::sort(chosen.begin(), chosen.end(), before);
    // The body runs before the first step, so the empty subset is parsed once too, as a command
    // line with no arguments.
    do {
      std::vector<const char*> argv = {"blinkfetch"};
      argv.insert(argv.end(), chosen.begin(), chosen.end());
      CommandLine parsed = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
      std::string shown = ::testing::PrintToString(argv);
      EXPECT_EQ(parsed.action, CommandLine::Action::kRun) << shown;
      EXPECT_EQ(parsed.options.inline_picture, (mask & 1) != 0) << shown;
      EXPECT_EQ(parsed.options.light, (mask & 2) != 0) << shown;
      EXPECT_EQ(parsed.options.plain, (mask & 4) != 0) << shown;
      EXPECT_EQ(parsed.error, "") << shown;
    } while (std::next_permutation(chosen.begin(), chosen.end(), before));
  }
}

TEST(ParseCommandLine, RefusesWhatDoesNotFit) {
  using Action = CommandLine::Action;
  // The last column leaves out the hint that ends each error; an empty one means that the line is
  // accepted.
  const std::tuple<std::vector<const char*>, Action, std::string> cases[] = {
      {{"--help"}, Action::kHelp, ""},
      {{"-h"}, Action::kHelp, ""},
      {{"--version"}, Action::kVersion, ""},
      {{"-V"}, Action::kVersion, ""},
      {{"--inline", "--inline"}, Action::kUsageError, "'--inline' given twice"},
      {{"--light", "--plain", "--light"}, Action::kUsageError, "'--light' given twice"},
      {{"--plain", "--plain"}, Action::kUsageError, "'--plain' given twice"},
      {{"--logo", "debian", "--logo", "arch"}, Action::kUsageError, "'--logo' given twice"},
      {{"--logo=debian", "--inline", "--logo=debian"}, Action::kUsageError, "'--logo' given twice"},
      {{"--light", "--version"}, Action::kUsageError, "unexpected argument '--version'"},
      {{"--version", "--light"}, Action::kUsageError, "unexpected argument '--light'"},
      {{"--help", "--help"}, Action::kUsageError, "'--help' given twice"},
      {{"-h", "--help"}, Action::kUsageError, "'--help' given twice"},
      {{"--version", "-v"}, Action::kUsageError, "'-v' given twice"},
      {{"--list-logos", "--list-logos"}, Action::kUsageError, "'--list-logos' given twice"},
      {{"--help", "--version"}, Action::kUsageError, "unexpected argument '--version'"},
      // Another option that stands alone is unexpected, not given twice.
      {{"--version", "--help"}, Action::kUsageError, "unexpected argument '--help'"},
      {{"-V", "--list-logos"}, Action::kUsageError, "unexpected argument '--list-logos'"},
      {{"--list-logos", "-h"}, Action::kUsageError, "unexpected argument '-h'"},
      {{"--list-logos", "--version"}, Action::kUsageError, "unexpected argument '--version'"},
      // A second --logo is refused as such, whatever name it gives.
      {{"--logo", "arch", "--logo", "windows"}, Action::kUsageError, "'--logo' given twice"},
      {{"--logo=arch", "--logo=sles!sap"}, Action::kUsageError, "'--logo' given twice"},
      {{"--inline", "--bogus"}, Action::kUsageError, "unrecognized argument '--bogus'"},
      {{"--Inline"}, Action::kUsageError, "unrecognized argument '--Inline'"},
      {{"--inline=yes"}, Action::kUsageError, "unrecognized argument '--inline=yes'"},
      {{"-i"}, Action::kUsageError, "unrecognized argument '-i'"},
      // Only the whole word is an option: no prefix or longer word reads as
      // one.
      {{"--logos"}, Action::kUsageError, "unrecognized argument '--logos'"},
      {{"--logox=arch"}, Action::kUsageError, "unrecognized argument '--logox=arch'"},
      {{"--list"}, Action::kUsageError, "unrecognized argument '--list'"},
      {{"--listing"}, Action::kUsageError, "unrecognized argument '--listing'"},
      {{"--list-logo"}, Action::kUsageError, "unrecognized argument '--list-logo'"},
      {{"--hel"}, Action::kUsageError, "unrecognized argument '--hel'"},
  };
  for (const auto& [args, action, error] : cases) {
    std::vector<const char*> argv = {"blinkfetch"};
    argv.insert(argv.end(), args.begin(), args.end());
    CommandLine parsed = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    std::string shown = ::testing::PrintToString(args);
    EXPECT_EQ(parsed.action, action) << shown;
    // A repeated --logo gets the --help hint as well, because it is refused before its name is
    // looked up; the --list-logos hint belongs to errors about the name itself.
    EXPECT_EQ(parsed.error, error.empty() ? "" : error + "; try 'blinkfetch --help'") << shown;
  }
}

// --logo takes every word --list-logos prints, in any case, and nothing
// else: no prefix, no longer word, no blank.
TEST(ParseCommandLine, LogoByAnyOfItsWords) {
  // The right-hand side is the key of the logo found, not the word given: "sles" is another ID of
  // the logo whose key is "opensuse".
  const std::pair<std::vector<const char*>, std::string_view> picked[] = {
      {{"--logo", "debian"}, "debian"},      {{"--logo", "Debian"}, "debian"},
      {{"--logo=ZORIN"}, "zorin"},           {{"--logo", "sles"}, "opensuse"},
      {{"--logo", "SLE-Micro"}, "opensuse"}, {{"--logo", "manjaro-arm"}, "manjaro"},
      {{"--logo", "lede"}, "openwrt"},       {{"--logo=xcp-ng"}, "xenenterprise"},
      {{"--logo", "Arch"}, "arch"},          {{"--logo", "default"}, "default"},
      {{"--logo", "DEFAULT"}, "default"},    {{"--logo", "Ubuntu-Core"}, "ubuntu"},
  };
  for (const auto& [args, key] : picked) {
    std::vector<const char*> argv = {"blinkfetch"};
    argv.insert(argv.end(), args.begin(), args.end());
    CommandLine parsed = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    std::string shown = ::testing::PrintToString(args);
    // ASSERT, not EXPECT: a refused word leaves logo null, and the key is read through that
    // pointer below.
    ASSERT_EQ(parsed.action, CommandLine::Action::kRun) << shown << ": " << parsed.error;
    ASSERT_NE(parsed.logo, nullptr) << shown;
    EXPECT_EQ(parsed.logo->key, key) << shown;
  }
  // A word that starts like an option but is none of the program's is
  // taken as the name, and named.
  for (const char* name : {"archlinux", "arc", "ubuntu-cor", "windows", " debian", "debian ",
                           "deb ian", "defaults", "defaul", "ID=debian", "sles!sap", "xcp+ng",
                           "opensuse/leap", "--bogus", "--inlines", "--logos", "-", "-x"}) {
    // The parser takes the word after --logo as the name unless IsOption knows it, so "--bogus"
    // and "-x" end up in the "unknown logo" error, not in "unrecognized argument".
    const char* argv[] = {"blinkfetch", "--logo", name};
    CommandLine parsed = ParseCommandLine(3, argv);
    EXPECT_EQ(parsed.action, CommandLine::Action::kUsageError) << name;
    EXPECT_EQ(parsed.error,
              "unknown logo '" + std::string(name) + "'; try 'blinkfetch --list-logos'")
        << name;
  }
}

// --logo with nothing after it, an empty word, or one of the options where
// the name should be, and --logo= with nothing after the equals sign.
TEST(ParseCommandLine, LogoNeedsAName) {
  // The first missing name ends the parse. "--logo= debian" does not go on to take debian as the
  // name, and "--logo --logo=debian" is a missing name, not a repeat, since no logo has been
  // stored yet.
  const std::vector<const char*> cases[] = {
      {"--logo"},
      {"--inline", "--logo"},
      {"--logo="},
      {"--logo=", "debian"},
      {"--logo", ""},
      {"--logo", "--inline"},
      {"--logo", "--light", "debian"},
      {"--logo", "--plain"},
      {"--logo", "--logo"},
      {"--logo", "--logo=debian"},
      {"--logo", "--list-logos"},
      {"--logo", "-h"},
      {"--logo", "--help"},
      {"--logo", "-V"},
      {"--logo", "-v"},
      {"--logo", "--version"},
  };
  for (const auto& args : cases) {
    std::vector<const char*> argv = {"blinkfetch"};
    argv.insert(argv.end(), args.begin(), args.end());
    CommandLine parsed = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    std::string shown = ::testing::PrintToString(args);
    EXPECT_EQ(parsed.action, CommandLine::Action::kUsageError) << shown;
    EXPECT_EQ(parsed.error, "option '--logo' needs a logo's name; try 'blinkfetch --list-logos'")
        << shown;
    // An error is returned as a new CommandLine, so its logo keeps the default null.
    EXPECT_EQ(parsed.logo, nullptr) << shown;
  }
  // One case goes through Main as well, to check the exit status, the "blinkfetch: " prefix and
  // that nothing is drawn.
  RunResult run = RunMain({"--logo", "--inline"});
  EXPECT_EQ(run.status, kUsageStatus);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "blinkfetch: option '--logo' needs a logo's name; try 'blinkfetch --list-logos'\n");
}

}  // namespace
}  // namespace blinkfetch
