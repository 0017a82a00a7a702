// SPDX-License-Identifier: MIT
#include "probes/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "common/error_message.h"
#include "common/system_calls.h"

namespace blinkfetch {
namespace {

Fault FileFault(int error_number) { return {FailureKind::kFileAccess, ErrorMessage(error_number)}; }

// One read, retried after interruptions: the byte count, 0 at the end of the
// file, or -1 with errno set.
ssize_t ReadSome(int fd, char* buffer, std::size_t size) {
  for (;;) {
    ssize_t got = SystemCallsInUse.read(fd, buffer, size);
    if (got >= 0 || errno != EINTR) {
      return got;
    }
  }
}

}  // namespace

std::span<char> ReadScratch() {
  static char scratch[kWholeFileLimit];
  return scratch;
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  // Swapping hands the old descriptor to other, whose destructor closes it.
  std::swap(fd_, other.fd_);
  std::swap(size_when_opened_, other.size_when_opened_);
  return *this;
}

FileHandle::~FileHandle() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

Outcome<void> FileHandle::Close() {
  int fd = std::exchange(fd_, -1);
  // Linux releases the descriptor even when close fails, and EINTR is no
  // failure of the file.
  if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) {
    return FileFault(errno);
  }
  return {};
}

Outcome<FileHandle> OpenForReading(const char* path) {
  // O_NONBLOCK: opening a FIFO without a writer would otherwise wait for
  // one. O_NOCTTY: a terminal device must not become ours.
  int fd;
  do {
    fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    return FileFault(errno);
  }
  FileHandle file(fd);
  // Only a regular file ends on its own: a FIFO, a terminal or /dev/zero
  // would make the program wait or read without end.
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    return FileFault(errno);
  }
  if (!S_ISREG(status.st_mode)) {
    return FileFault(EACCES);
  }
  file.SetSizeWhenOpened(static_cast<std::size_t>(status.st_size));
  return file;
}

Outcome<std::string> ReadLine(const FileHandle& file) {
  // The scratch buffer rather than the stack, whose next page this would be.
  static_assert(kFirstLineLimit <= kWholeFileLimit);
  char* buffer = ReadScratch().data();
  std::size_t used = 0;
  while (used < kFirstLineLimit) {
    ssize_t got = ReadSome(file.Fd(), buffer + used, kFirstLineLimit - used);
    if (got < 0) {
      return FileFault(errno);
    }
    if (got == 0) {
      break;
    }
    std::size_t end = used + static_cast<std::size_t>(got);
    for (std::size_t i = used; i < end; ++i) {
      if (buffer[i] == '\n' || buffer[i] == '\r') {
        return std::string(buffer, i);
      }
    }
    used = end;
  }
  return std::string(buffer, used);
}

Outcome<std::size_t> ReadUpTo(const FileHandle& file, std::span<char> buffer) {
  // Files under /proc report a size of 0, so read until the end instead of
  // trusting the size.
  std::size_t used = 0;
  while (used < buffer.size()) {
    ssize_t got = ReadSome(file.Fd(), buffer.data() + used, buffer.size() - used);
    if (got < 0 && used == 0) {
      return FileFault(errno);
    }
    if (got <= 0) {
      break;
    }
    used += static_cast<std::size_t>(got);
  }
  return used;
}

Outcome<std::vector<std::string>> ReadFirstLinesTogether(std::initializer_list<const char*> paths) {
  std::vector<FileHandle> files;
  files.reserve(paths.size());
  std::vector<std::string> lines;
  std::optional<Fault> first;
  // The first failure is the cause; what fails after it only follows from
  // it, so the later steps run only to close what did open.
  for (const char* path : paths) {
    Outcome<FileHandle> file = OpenForReading(path);
    if (!file) {
      first = file.Cause();
      break;
    }
    files.push_back(std::move(*file));
  }
  for (std::size_t i = 0; !first && i < files.size(); ++i) {
    Outcome<std::string> line = ReadLine(files[i]);
    if (!line) {
      first = line.Cause();
      break;
    }
    lines.push_back(std::move(*line));
  }
  for (FileHandle& file : files) {
    Outcome<void> closed = file.Close();
    if (!closed && !first) {
      first = closed.Cause();
    }
  }
  if (first) {
    return std::move(*first);
  }
  return lines;
}

Outcome<std::string> ReadFirstLine(const char* path) {
  Outcome<std::vector<std::string>> lines = ReadFirstLinesTogether({path});
  if (!lines) {
    return lines.Cause();
  }
  return std::move(lines->front());
}

}  // namespace blinkfetch
