// SPDX-License-Identifier: MIT
#include "probes/file_access.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "test_support.h"

namespace blinkfetch {
namespace {

TEST(FileErrorMessage, MapsErrnoValues) {
  const std::pair<int, const char*> cases[] = {
      {ENOENT, "File not found"},
      {ENOTDIR, "File not found"},
      {EACCES, "Access denied"},
      {EPERM, "Access denied"},
      {EMFILE, "Too many open files"},
      {ENFILE, "Too many open files"},
      {EBADF, "Invalid file handle"},
      {ENOSPC, "Disk Full"},
      {ENAMETOOLONG, "Invalid filename"},
      {EIO, "Unknown Run-Time error : 005"},
      {EISDIR, "Unknown Run-Time error : 021"},
      {ELOOP, "Unknown Run-Time error : 040"},
      {EHWPOISON, "Unknown Run-Time error : 133"},
  };
  for (auto [error_number, message] : cases) {
    EXPECT_EQ(FileErrorMessage(error_number), message) << "errno " << error_number;
  }
}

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
TEST(ReadFirstLines, LinesOrTheFirstFailureAndNothingLeftOpen) {
  testing::TempDir dir;
  std::string one = dir.Write("one", "first\nsecond\n");
  std::string two = dir.Write("two", "other");
  std::string missing = dir.PathOf("missing");
  ASSERT_EQ(::mkdir(dir.PathOf("directory").c_str(), 0755), 0);
  std::string directory = dir.PathOf("directory");
  const char* unreadable = "/proc/self/mem";  // opens, fails on its first read
  int before = OpenDescriptors();

  Outcome<std::vector<std::string>> lines = ReadFirstLines({one.c_str(), two.c_str()});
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
    Outcome<std::vector<std::string>> failed =
        paths.size() == 1 ? ReadFirstLines({paths[0]}) : ReadFirstLines({paths[0], paths[1]});
    ASSERT_FALSE(failed.Ok()) << message;
    EXPECT_EQ(failed.Failure().kind, FailureKind::kIo);
    EXPECT_EQ(failed.Failure().message, message);
  }
  EXPECT_EQ(OpenDescriptors(), before) << "a descriptor was left open";

  Outcome<std::string> line = ReadFirstLineOf(one.c_str());
  ASSERT_TRUE(line.Ok());
  EXPECT_EQ(*line, "first");
  EXPECT_EQ(ReadFirstLineOf(missing.c_str()).Failure().message, "File not found");
}

}  // namespace
}  // namespace blinkfetch
