// SPDX-License-Identifier: MIT
#include "common/error_message.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace blinkfetch {
namespace {

// The last four values have no words of their own and pin the zero padding: 5 is written as "005",
// 21 as "021", while 133 already fills three digits. Those numbers are Linux's, so they depend on
// the platform.
TEST(ErrorMessage, MapsErrnoValues) {
  const std::pair<int, const char*> cases[] = {
      {ENOENT, "File not found"},
      {ENOTDIR, "File not found"},
      {EACCES, "Access denied"},
      {EPERM, "Access denied"},
      {EMFILE, "Too many open files"},
      {ENFILE, "Too many open files"},
      {EBADF, "Invalid file handle"},
      // The disk or a size limit, and nothing else, is "Disk Full".
      {ENOSPC, "Disk Full"},
      {EDQUOT, "Disk Full"},
      {EFBIG, "Disk Full"},
      {EPIPE, "Broken pipe"},
      {ENAMETOOLONG, "Invalid filename"},
      {EIO, "Unknown Run-Time error : 005"},
      {EISDIR, "Unknown Run-Time error : 021"},
      {ELOOP, "Unknown Run-Time error : 040"},
      {EHWPOISON, "Unknown Run-Time error : 133"},
  };
  for (auto [error_number, message] : cases) {
    // The number tells which row failed, since several rows share one text.
    EXPECT_EQ(ErrorMessage(error_number), message) << "errno " << error_number;
  }
}

}  // namespace
}  // namespace blinkfetch
