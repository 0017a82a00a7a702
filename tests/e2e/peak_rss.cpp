// SPDX-License-Identifier: MIT
// Runs a command and writes its peak resident size in KiB to a file, then
// exits as the command did. It is small and static so that the size of the
// process before the command's exec, which the kernel counts too, stays far
// below what it measures.
//   peak_rss OUTPUT_FILE PROGRAM [ARGUMENT...]
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 3) {
    return 125;
  }
  pid_t pid = ::fork();
  if (pid < 0) {
    return 125;
  }
  if (pid == 0) {
    ::execv(argv[2], argv + 2);
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  while (::wait4(pid, &status, 0, &usage) < 0) {
    if (errno != EINTR) {
      return 125;
    }
  }
  char text[32];
  int length = std::snprintf(text, sizeof text, "%ld\n", usage.ru_maxrss);
  int fd = ::open(argv[1], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0 || ::write(fd, text, static_cast<std::size_t>(length)) != length) {
    return 125;
  }
  ::close(fd);
  if (WIFSIGNALED(status)) {
    std::signal(WTERMSIG(status), SIG_DFL);
    std::raise(WTERMSIG(status));
  }
  return WEXITSTATUS(status);
}
