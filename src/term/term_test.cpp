// SPDX-License-Identifier: MIT
#include "term/term.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "common/failures.h"
#include "common/system_calls.h"
#include "test_support.h"

namespace blinkfetch {
namespace {

using testing::CaptureStdout;

struct SequenceCase {
  const char* name;
  std::function<void()> operation;
  std::string bytes;
  friend void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }
};

class TerminalSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(TerminalSequence, WritesExactBytes) {
  EXPECT_EQ(CaptureStdout(GetParam().operation), GetParam().bytes);
}

const SequenceCase kSequenceCases[] = {
    {"ClearScreen", [] { ClearScreen(); }, "\x1b[2J\x1b[H"},
    {"MoveCursorPalette", [] { MoveCursor(20, 7); }, "\x1b[7;20H"},
    {"MoveCursorFinal", [] { MoveCursor(1, 10); }, "\x1b[10;1H"},
    {"MoveCursorNegative", [] { MoveCursor(-3, -2147483647 - 1); }, "\x1b[-2147483648;-3H"},
    {"SetColorNoText", [] { SetColor(93, ""); }, "\x1b[93m"},
    {"SetColorBackground", [] { SetColor(41, "x"); }, "\x1b[31mx\x1b[39m"},
    {"SetColorBrightBackground", [] { SetColor(101, "x"); }, "\x1b[91mx\x1b[39m"},
    {"SetColor98Unfolded", [] { SetColor(98, "x"); }, "\x1b[98mx\x1b[20m"},
    {"SetColor107", [] { SetColor(107, "x"); }, "\x1b[97mx\x1b[39m"},
    {"SetColor108Unfolded", [] { SetColor(108, "x"); }, "\x1b[108mx\x1b[20m"},
    {"SetStyleItalicClosesWithReset", [] { SetStyle(3, "x"); }, "\x1b[3mx\x1b[0m"},
    {"SetStyleZeroClosesWith20", [] { SetStyle(0, "x"); }, "\x1b[0mx\x1b[20m"},
    {"SetStyle98ClosesWith20", [] { SetStyle(98, "x"); }, "\x1b[98mx\x1b[20m"},
    {"SetStyleBackgroundKept", [] { SetStyle(41, "ab"); }, "\x1b[41mab\x1b[49m"},
    {"SetStyleBoldNoText", [] { SetStyle(1, ""); }, "\x1b[1m"},
    {"SetStyleMaxCode", [] { SetStyle(65535, "x"); }, "\x1b[65535mx\x1b[20m"},
    {"ResetColoursOnly", [] { ResetStyle(true); }, "\x1b[39;49m"},
    {"ResetEverything", [] { ResetStyle(false); }, "\x1b[0m"},
    {"WriteLineEndsWithLf", [] { WriteLine(std::string("a\0b", 3)); }, std::string("a\0b\n", 4)},
    {"SetColorInDark", [] { SetColorIn(Palette::kDark, 97); }, "\x1b[97m"},
    {"SetColorInLight", [] { SetColorIn(Palette::kLight, 97); }, "\x1b[39m"},
    {"SetColorInNone", [] { SetColorIn(Palette::kNone, 97); }, ""},
    {"AppendedPieces",
     [] {
       std::string line;
       AppendCursorMove(line, 20, 7);
       AppendColorIn(line, Palette::kLight, 93);
       AppendResetIn(line, Palette::kLight);
       AppendColorIn(line, Palette::kNone, 93);
       AppendResetIn(line, Palette::kNone);
       WriteBytes(line);
     },
     "\x1b[7;20H\x1b[33m\x1b[0m"},
};

INSTANTIATE_TEST_SUITE_P(Operations, TerminalSequence, ::testing::ValuesIn(kSequenceCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ClosingCode, FollowsTheTableInOrder) {
  const std::pair<std::uint16_t, std::uint16_t> cases[] = {
      {1, 21},  {2, 22},  {3, 0},   {4, 24},   {5, 25},   {6, 26},   {7, 27},
      {8, 28},  {9, 29},  {0, 20},  {10, 20},  {29, 20},  {30, 39},  {37, 39},
      {38, 20}, {39, 20}, {40, 49}, {47, 49},  {48, 20},  {89, 20},  {90, 39},
      {97, 39}, {98, 20}, {99, 20}, {100, 49}, {107, 49}, {108, 20}, {65535, 20},
  };
  for (auto [code, closing] : cases) {
    EXPECT_EQ(ClosingCode(code), closing) << "code " << code;
  }
}

TEST(FoldColor, MapsBackgroundsOntoForegrounds) {
  const std::pair<std::uint16_t, std::uint16_t> cases[] = {
      {39, 39},  {40, 30},  {47, 37},  {48, 48},  {99, 99},
      {100, 90}, {101, 91}, {102, 92}, {107, 97}, {108, 108},
  };
  for (auto [code, folded] : cases) {
    EXPECT_EQ(FoldColor(code), folded) << "code " << code;
  }
}

// Light backgrounds draw bright white as the terminal's own text colour and
// bright red to bright cyan as their normal colours, after the background
// codes are folded; grey and the codes beyond stay.
TEST(ColorIn, LightDrawsNormalColours) {
  const std::tuple<std::uint16_t, std::uint16_t, std::uint16_t> cases[] = {
      // code, dark, light
      {97, 97, 39},  {93, 93, 33}, {107, 97, 39}, {103, 93, 33}, {94, 94, 34},  {91, 91, 31},
      {92, 92, 32},  {95, 95, 35}, {96, 96, 36},  {101, 91, 31}, {102, 92, 32}, {90, 90, 90},
      {100, 90, 90}, {98, 98, 98}, {99, 99, 99},  {39, 39, 39},  {37, 37, 90},  {31, 31, 31},
  };
  for (auto [code, dark, light] : cases) {
    EXPECT_EQ(ColorIn(Palette::kDark, code), dark) << code;
    EXPECT_EQ(ColorIn(Palette::kLight, code), light) << code;
  }
}

// Stand-ins for write and poll, counting their calls.
int writes_refused = 0;
int polls = 0;
int write_error = 0;

ssize_t FailingWrite(int, const void*, std::size_t) {
  errno = write_error;
  return -1;
}

// Full twice, then the real write.
ssize_t FullTwiceWrite(int fd, const void* buffer, std::size_t size) {
  if (writes_refused < 2) {
    ++writes_refused;
    errno = EAGAIN;
    return -1;
  }
  return ::write(fd, buffer, size);
}

int PollRefusingItsArguments(pollfd*, nfds_t, int) {
  ++polls;
  errno = EINVAL;
  return -1;
}

// A sleep that records the pauses asked of it and takes none.
std::vector<timespec> pauses;
int RecordedSleep(const timespec* pause, timespec*) {
  pauses.push_back(*pause);
  return 0;
}

// The report names the cause; only the disk or a size limit is "Disk Full".
TEST(WriteBytes, FailureNamesItsCause) {
  const std::pair<int, const char*> cases[] = {
      {ENOSPC, "Disk Full"},  {EDQUOT, "Disk Full"},          {EFBIG, "Disk Full"},
      {EPIPE, "Broken pipe"}, {EBADF, "Invalid file handle"}, {EIO, "Unknown Run-Time error : 005"},
  };
  for (auto [error_number, message] : cases) {
    write_error = error_number;
    SystemCalls calls = SystemCallsInUse;
    calls.write = FailingWrite;
    testing::ScopedSystemCalls failing(calls);
    try {
      WriteBytes("x");
      ADD_FAILURE() << "no failure raised for errno " << error_number;
    } catch (const IoFailure& failure) {
      EXPECT_EQ(failure.Message(), message) << "errno " << error_number;
    }
  }
}

// A full non-blocking terminal where poll itself cannot be used: the write
// waits a little and tries again, and gets through.
TEST(WriteAll, RetriesWhenPollCannotBeUsed) {
  writes_refused = 0;
  polls = 0;
  pauses.clear();
  SystemCalls calls = SystemCallsInUse;
  calls.write = FullTwiceWrite;
  calls.poll = PollRefusingItsArguments;
  calls.nanosleep = RecordedSleep;
  std::string out;
  {
    testing::ScopedSystemCalls stand_ins(calls);
    out = CaptureStdout([] { WriteBytes("screen"); });
  }
  EXPECT_EQ(out, "screen");
  EXPECT_EQ(writes_refused, 2);
  EXPECT_EQ(polls, 2);
  // A pause a retry, short enough that a full terminal costs no visible
  // wait: at most 10 ms, and not none, which would spin.
  ASSERT_EQ(pauses.size(), 2u);
  for (const timespec& pause : pauses) {
    EXPECT_EQ(pause.tv_sec, 0);
    EXPECT_GT(pause.tv_nsec, 0);
    EXPECT_LE(pause.tv_nsec, 10'000'000) << "at most 10 ms";
  }
}

TEST(WriteBytes, FullDeviceIsDiskFull) {
  try {
    testing::WithStdoutAt("/dev/full", [] { ClearScreen(); });
    FAIL() << "no failure raised";
  } catch (const IoFailure& failure) {
    EXPECT_EQ(failure.Message(), "Disk Full");
  }
}

// A pipe that takes at most 64 KiB a call, and every other call is full as
// a non-blocking pipe is until its reader catches up.
std::string taken;
int pipe_calls = 0;
int pipe_polls = 0;

ssize_t SlowPipeWrite(int, const void* buffer, std::size_t size) {
  if (++pipe_calls % 2 == 0) {
    errno = EAGAIN;
    return -1;
  }
  std::size_t count = std::min<std::size_t>(size, 65536);
  taken.append(static_cast<const char*>(buffer), count);
  return static_cast<ssize_t>(count);
}

// Room comes for a write only: a wait for anything else would last until
// the reader goes away. The wait has no end of its own: a timeout of 0
// would spin at full speed on a full pipe or a terminal stopped by Ctrl-S.
int PipeBecomesWritable(pollfd* fds, nfds_t count, int timeout_ms) {
  ++pipe_polls;
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(fds[0].events, POLLOUT) << "the wait must be for room to write";
  EXPECT_EQ(timeout_ms, -1) << "the wait must last until there is room";
  fds[0].revents = static_cast<short>(fds[0].events & POLLOUT);
  return fds[0].revents != 0 ? 1 : 0;
}

TEST(WriteBytes, ShortWritesAndFullNonBlockingPipeAreContinued) {
  SystemCalls calls = SystemCallsInUse;
  calls.write = SlowPipeWrite;
  calls.poll = PipeBecomesWritable;
  testing::ScopedSystemCalls slow_pipe(calls);
  // Bytes that differ along the way, so that a write that sent a part
  // again, or skipped one, cannot pass for the whole.
  std::string big(300000, '\0');
  for (std::size_t i = 0; i < big.size(); ++i) {
    big[i] = static_cast<char>('a' + (i * 7 + i / 65536) % 26);
  }
  WriteBytes(big);
  EXPECT_EQ(taken, big);
  EXPECT_EQ(pipe_calls, 9);  // five writes of 64 KiB or less, four times full
  EXPECT_EQ(pipe_polls, 4);
}

}  // namespace
}  // namespace blinkfetch
