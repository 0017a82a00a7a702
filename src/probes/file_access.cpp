#include "probes/file_access.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "common/decimal.h"
#include "common/failures.h"
#include "probes/probes.h"

namespace blinkfetch {
namespace {

constexpr std::size_t kChunk = 4096;

// One read, retried after interruptions: the byte count, 0 at the end of the
// file, or -1 with errno set.
ssize_t ReadSome(int fd, char* buffer, std::size_t size) {
  for (;;) {
    ssize_t got = ::read(fd, buffer, size);
    if (got >= 0 || errno != EINTR) {
      return got;
    }
  }
}

}  // namespace

std::string FileErrorMessage(int error_number) {
  switch (error_number) {
    case ENOENT:
    case ENOTDIR:
      return "File not found";
    case EACCES:
    case EPERM:
      return "Access denied";
    case EMFILE:
    case ENFILE:
      return "Too many open files";
    case EBADF:
      return "Invalid file handle";
    case ENOSPC:
      return "Disk Full";
    case ENAMETOOLONG:
      return "Invalid filename";
    default: {
      std::string message = "Unknown Run-Time error : ";
      AppendDecimal(message, error_number, 3);
      return message;
    }
  }
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  // Swapping hands the old descriptor to other, whose destructor closes it.
  std::swap(fd_, other.fd_);
  return *this;
}

FileHandle::~FileHandle() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

void FileHandle::Close() {
  int fd = std::exchange(fd_, -1);
  // Linux releases the descriptor even when close fails, and EINTR is no
  // failure of the file.
  if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) {
    throw IoFailure(FileErrorMessage(errno));
  }
}

FileHandle OpenForReading(const char* path) {
  int fd;
  do {
    fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    throw IoFailure(FileErrorMessage(errno));
  }
  return FileHandle(fd);
}

std::string ReadFirstLine(const FileHandle& file) {
  std::string line;
  char buffer[kChunk];
  for (;;) {
    ssize_t got = ReadSome(file.Fd(), buffer, sizeof buffer);
    if (got < 0) {
      throw IoFailure(FileErrorMessage(errno));
    }
    if (got == 0) {
      return line;
    }
    std::size_t count = static_cast<std::size_t>(got);
    for (std::size_t i = 0; i < count; ++i) {
      if (buffer[i] == '\n' || buffer[i] == '\r') {
        line.append(buffer, i);
        return line;
      }
    }
    line.append(buffer, count);
  }
}

std::string ReadToEnd(const FileHandle& file) {
  // Files under /proc report a size of 0, so read until the end instead of
  // trusting the size.
  std::string content(kChunk, '\0');
  std::size_t used = 0;
  for (;;) {
    if (used == content.size()) {
      content.resize(content.size() * 2);
    }
    ssize_t got = ReadSome(file.Fd(), content.data() + used, content.size() - used);
    if (got <= 0) {
      break;
    }
    used += static_cast<std::size_t>(got);
  }
  content.resize(used);
  return content;
}

}  // namespace blinkfetch
