// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include "probes/file_access.h"
#include "probes/probes.h"
#include "test_support.h"

namespace blinkfetch {
namespace {

using testing::CaptureStdout;
using testing::TempDir;

TEST(ReadHostname, FirstLineOfTheFile) {
  TempDir dir;
  // CR ends a line as LF does, so "box\r\nsecond\n" is cut at the CR and no line end reaches the
  // name.
  const std::pair<const char*, const char*> cases[] = {
      {"box\n", "box"},       {"box", "box"}, {"box\r\nsecond\n", "box"},
      {"box\rsecond", "box"}, {"", ""},       {"\n", ""},
  };
  for (auto [content, expected] : cases) {
    std::string path = dir.Write("hostname", content);
    std::string out;
    // No case expects this value, so a read that left host unassigned would show.
    std::string host = "unset";
    out = CaptureStdout([&] { host = ReadHostnameFrom(path.c_str()); });
    EXPECT_EQ(host, expected) << "content " << ::testing::PrintToString(content);
    EXPECT_EQ(out, "");
  }
}

TEST(ReadHostname, LongLineIsCutAtTheReadLimit) {
  TempDir dir;
  // The LF lies at byte 10000, past the 4096 that ReadLine takes, so its buffer fills first and
  // the name is 4096 bytes long.
  std::string path = dir.Write("hostname", std::string(10000, 'h') + "\nrest");
  EXPECT_EQ(ReadHostnameFrom(path.c_str()), std::string(kFirstLineLimit, 'h'));
}

TEST(ReadHostname, FailuresGiveUnknownSilently) {
  TempDir dir;
  ::mkdir(dir.PathOf("directory").c_str(), 0755);
  std::string fifo = dir.PathOf("fifo");
  // This FIFO has no writer, so an open without O_NONBLOCK would hang the test here.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A regular file that opens and then fails on its first read.
  std::string unreadable = dir.Write("unreadable", "box\n");
  testing::FailingReads failing(unreadable, EIO);
  // The missing path fails at open and the last at read; the directory, FIFO and device are
  // refused by file type before any read.
  for (std::string path : {dir.PathOf("missing"), dir.PathOf("directory"), fifo,
                           std::string("/dev/zero"), unreadable}) {
    std::string host;
    EXPECT_EQ(CaptureStdout([&] { host = ReadHostnameFrom(path.c_str()); }), "");
    EXPECT_EQ(host, "Unknown") << path;
  }
}

}  // namespace
}  // namespace blinkfetch
