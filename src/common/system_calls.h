// SPDX-License-Identifier: MIT
// The system calls whose failures no test can arrange the same way on every
// machine (a read error on a regular file, poll refusing its arguments), and
// the pause a test must see without waiting it out, behind pointers that a
// test points at a stand-in for a while.
#pragma once

#include <poll.h>
#include <sys/types.h>
#include <time.h>

#include <cstddef>

namespace blinkfetch {

struct SystemCalls {
  ssize_t (*read)(int fd, void* buffer, std::size_t size);
  ssize_t (*write)(int fd, const void* buffer, std::size_t size);
  int (*poll)(pollfd* fds, nfds_t count, int timeout_ms);
  int (*nanosleep)(const timespec* pause, timespec* left);
};

// The calls the program makes: the C library's, unless a test swapped one.
extern SystemCalls SystemCallsInUse;

}  // namespace blinkfetch
