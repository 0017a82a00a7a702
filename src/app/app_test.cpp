// SPDX-License-Identifier: MIT
#include "app/app.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/failures.h"
#include "test_support.h"

namespace blinkfetch {
namespace {

struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

RunResult RunMain(std::vector<const char*> args) {
  args.insert(args.begin(), "blinkfetch");
  RunResult run;
  run.err = testing::CaptureStderr([&] {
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
    EXPECT_NE(run.out.find("--version"), std::string::npos);
    EXPECT_EQ(run.err, "");
  }
  for (const char* option : {"--version", "-V"}) {
    RunResult run = RunMain({option});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "blinkfetch " BLINKFETCH_TEST_VERSION "\n");
    EXPECT_EQ(run.err, "");
  }
}

TEST(Main, UsageErrorsDrawNothing) {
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
      {{"--plain", "x"}, "blinkfetch: unexpected argument 'x'; try 'blinkfetch --help'\n"},
  };
  for (const auto& [args, message] : cases) {
    RunResult run = RunMain(args);
    EXPECT_EQ(run.status, kUsageStatus);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, message);
  }
}

// However long the argument, the report is one line of at most 1024 bytes
// that still ends with its line end.
TEST(Main, UsageErrorIsOneBoundedLine) {
  for (const char* first : {"--bogus", "--help"}) {
    std::string huge(2000, 'a');
    std::vector<const char*> args = {first, huge.c_str()};
    if (std::string_view(first) == "--bogus") {
      args = {huge.c_str()};
    }
    RunResult run = RunMain(args);
    EXPECT_EQ(run.status, kUsageStatus);
    EXPECT_LE(run.err.size(), 1024u);
    EXPECT_GT(run.err.size(), 1000u) << "the line is cut, not dropped";
    EXPECT_TRUE(run.err.starts_with("blinkfetch: ")) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1);
  }
}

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
  EXPECT_EQ(DescribeFailure(std::runtime_error("broken")),
            Description("InternalFailure", "broken"));
}

// On any machine, whatever it lacks: a screen, at most the kernel row's
// diagnostic line before it, and nothing on standard error.
TEST(Main, PaintsThisMachine) {
  RunResult run = RunMain({});
  EXPECT_EQ(run.status, 0);
  std::size_t clear = run.out.find("\x1b[2J\x1b[H");
  ASSERT_NE(clear, std::string::npos) << ::testing::PrintToString(run.out);
  std::string before = run.out.substr(0, clear);
  EXPECT_TRUE(before.empty() || (before.starts_with("File handling error occurred. Details: ") &&
                                 before.find('\n') == before.size() - 1))
      << ::testing::PrintToString(before);
  EXPECT_TRUE(run.out.ends_with("\x1b[0m\x1b[10;1H"));
  EXPECT_EQ(run.err, "");
}

}  // namespace
}  // namespace blinkfetch
