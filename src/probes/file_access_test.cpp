// SPDX-License-Identifier: MIT
#include "probes/file_access.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "common/error_message.h"
#include "test_support.h"

namespace blinkfetch {
namespace {

// The descriptors this process has open.
int OpenDescriptors() {
  int count = 0;
  DIR* fds = ::opendir("/proc/self/fd");
  while (::readdir(fds) != nullptr) {
    ++count;
  }
  ::closedir(fds);
  return count;
}

// The lines of every file, or the first failure of the open, read and close
// steps; what did open is closed on every path.
TEST(ReadFirstLinesTogether, LinesOrTheFirstFailureAndNothingLeftOpen) {
  testing::TempDir dir;
  std::string one = dir.Write("one", "first\nsecond\n");
  std::string two = dir.Write("two", "other");
  std::string missing = dir.PathOf("missing");
  ASSERT_EQ(::mkdir(dir.PathOf("directory").c_str(), 0755), 0);
  std::string directory = dir.PathOf("directory");
  std::string unreadable_file = dir.Write("unreadable", "opens, then fails on its first read\n");
  const char* unreadable = unreadable_file.c_str();
  testing::FailingReads failing(unreadable_file, EIO);
  int before = OpenDescriptors();

  Outcome<std::vector<std::string>> lines = ReadFirstLinesTogether({one.c_str(), two.c_str()});
  ASSERT_TRUE(lines.Ok());
  EXPECT_EQ(*lines, (std::vector<std::string>{"first", "other"}));

  const std::pair<std::vector<const char*>, const char*> failures[] = {
      {{missing.c_str()}, "File not found"},
      {{one.c_str(), missing.c_str()}, "File not found"},
      {{directory.c_str(), one.c_str()}, "Access denied"},
      {{one.c_str(), unreadable}, "Unknown Run-Time error : 005"},
      // Every file opens before any is read: the later open failure is the
      // first failure.
      {{unreadable, missing.c_str()}, "File not found"},
  };
  for (const auto& [paths, message] : failures) {
    Outcome<std::vector<std::string>> failed = paths.size() == 1
                                                   ? ReadFirstLinesTogether({paths[0]})
                                                   : ReadFirstLinesTogether({paths[0], paths[1]});
    ASSERT_FALSE(failed.Ok()) << message;
    EXPECT_EQ(failed.Cause().kind, FailureKind::kFileAccess);
    EXPECT_EQ(failed.Cause().message, message);
  }
  EXPECT_EQ(OpenDescriptors(), before) << "a descriptor was left open";

  Outcome<std::string> line = ReadFirstLine(one.c_str());
  ASSERT_TRUE(line.Ok());
  EXPECT_EQ(*line, "first");
  EXPECT_EQ(ReadFirstLine(missing.c_str()).Cause().message, "File not found");
}

// A read error after some bytes ends the content there, and what was read
// is kept; one before any byte is a fault. A non-blocking pipe whose writer
// stays holds "abc", then fails with EAGAIN, on every machine.
TEST(ReadUpTo, KeepsWhatWasReadBeforeAnError) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ASSERT_EQ(::fcntl(fds[0], F_SETFL, O_NONBLOCK), 0);
  FileHandle reader(fds[0]);
  FileHandle writer(fds[1]);
  char buffer[16];
  Outcome<std::size_t> empty = ReadUpTo(reader, buffer);
  ASSERT_FALSE(empty.Ok());
  EXPECT_EQ(empty.Cause().kind, FailureKind::kFileAccess);
  EXPECT_EQ(empty.Cause().message, ErrorMessage(EAGAIN));
  ASSERT_EQ(::write(writer.Fd(), "abc", 3), 3);
  Outcome<std::size_t> got = ReadUpTo(reader, buffer);
  ASSERT_TRUE(got.Ok()) << got.Cause().message;
  EXPECT_EQ(std::string_view(buffer, *got), "abc");
}

}  // namespace
}  // namespace blinkfetch
