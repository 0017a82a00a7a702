// SPDX-License-Identifier: MIT
#include "test_support.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace blinkfetch::testing {
namespace {

// Works on the descriptor number itself, so output sent straight to target by a system call is
// redirected too. The old destination is kept in a duplicate and put back whether body returns or
// throws.
void Redirect(int target, int fd, const std::function<void()>& body) {
  // Text still buffered from before must reach the old destination first, or it would turn up in
  // the redirected output.
  std::fflush(stdout);
  std::fflush(stderr);
  int saved = ::dup(target);
  ::dup2(fd, target);
  auto restore = [&] {
    ::dup2(saved, target);
    ::close(saved);
  };
  try {
    body();
  } catch (...) {
    restore();
    throw;
  }
  restore();
}

std::string Capture(int target, const std::function<void()>& body) {
  // An in-memory file takes output of any usual size without a reader, where a pipe would block
  // body once full.
  int fd = ::memfd_create("captured-output", 0);
  if (fd < 0) {
    throw std::runtime_error("memfd_create failed");
  }
  Redirect(target, fd, body);
  std::string captured;
  // The descriptor made by dup2 shares its file offset with fd, so the offset stands after body's
  // last byte and must return to 0 before reading.
  char buffer[4096];
  ::lseek(fd, 0, SEEK_SET);
  for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) {
    captured.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return captured;
}

}  // namespace

TempDir::TempDir() {
  // mkdtemp overwrites the six X characters in place, so it needs a writable string, and path_ is
  // set only once the final name is there.
  std::string pattern =
      (std::filesystem::temp_directory_path() / "blinkfetch-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("mkdtemp failed");
  }
  path_ = pattern;
}

TempDir::~TempDir() {
  // With an error_code, a failed removal is not thrown out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::PathOf(std::string_view name) const { return path_ + "/" + std::string(name); }

std::string TempDir::Write(std::string_view name, std::string_view content) const {
  std::string path = PathOf(name);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    throw std::runtime_error("cannot write " + path);
  }
  std::fwrite(content.data(), 1, content.size(), file);
  std::fclose(file);
  return path;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ReadTestData(std::string_view name) {
  return ReadFile(std::string(BLINKFETCH_TEST_DATA_DIR) + "/" + std::string(name));
}

std::string CaptureStdout(const std::function<void()>& body) {
  return Capture(STDOUT_FILENO, body);
}

std::string CaptureStderr(const std::function<void()>& body) {
  return Capture(STDERR_FILENO, body);
}

void WithStdoutFd(int fd, const std::function<void()>& body) { Redirect(STDOUT_FILENO, fd, body); }

void WithStdoutAt(const char* path, const std::function<void()>& body) {
  // Without O_CREAT the path must already exist, as a device does. Close-on-exec stays with fd;
  // the dup2 copy on standard output does not carry it.
  int fd = ::open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) {
    throw std::runtime_error(std::string("cannot open ") + path);
  }
  try {
    Redirect(STDOUT_FILENO, fd, body);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
}

// The initialiser saves the current table before the body replaces it, so nested scopes must end
// in reverse order.
ScopedSystemCalls::ScopedSystemCalls(const SystemCalls& stand_ins) : saved_(SystemCallsInUse) {
  SystemCallsInUse = stand_ins;
}

ScopedSystemCalls::~ScopedSystemCalls() { SystemCallsInUse = saved_; }

namespace {

// The file whose reads FailingReads makes fail, by device and inode.
dev_t failing_device = 0;
ino_t failing_inode = 0;
int failing_error = 0;

// A read gets a descriptor and no path, so the file is recognised by device and inode, under
// whatever name it was opened. Other files get the real read.
ssize_t ReadUnlessFailing(int fd, void* buffer, std::size_t size) {
  struct stat status {};
  if (::fstat(fd, &status) == 0 && status.st_dev == failing_device &&
      status.st_ino == failing_inode) {
    errno = failing_error;
    return -1;
  }
  return ::read(fd, buffer, size);
}

SystemCalls WithFailingReads(const std::string& path, int error_number) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    throw std::runtime_error("cannot stat " + path);
  }
  failing_device = status.st_dev;
  failing_inode = status.st_ino;
  failing_error = error_number;
  SystemCalls calls = SystemCallsInUse;
  calls.read = ReadUnlessFailing;
  return calls;
}

}  // namespace

FailingReads::FailingReads(const std::string& path, int error_number)
    : calls_(WithFailingReads(path, error_number)) {}

Cells RenderCells(std::string_view bytes, int rows) {
  constexpr int kColumns = 80;
  Cells cells(static_cast<std::size_t>(rows), std::vector<Cell>(kColumns));
  int row = 0;
  int column = 0;
  std::string color;
  auto fail = [&](const std::string& why) {
    throw std::runtime_error(why + " at row " + std::to_string(row + 1));
  };
  for (std::size_t i = 0; i < bytes.size();) {
    unsigned char byte = static_cast<unsigned char>(bytes[i]);
    if (byte == 0) {
      ++i;
      continue;
    }
    if (byte == '\n') {
      column = 0;
      // With rows 2, the second LF makes row 2 and fails, since no scrolling is modelled.
      if (++row >= rows) {
        fail("scrolled past the window");
      }
      ++i;
      continue;
    }
    if (byte == 0x1b) {
      if (i + 1 >= bytes.size() || bytes[i + 1] != '[') {
        fail("an escape that is no CSI");
      }
      // For ESC[7;20H at i = 0, end is 6, parameters is "7;20" and i moves to 7; row and column
      // become 6 and 19, counted from 0.
      std::size_t end = bytes.find_first_not_of("0123456789;", i + 2);
      if (end == std::string_view::npos) {
        fail("a cut sequence");
      }
      std::string parameters(bytes.substr(i + 2, end - i - 2));
      char final_byte = bytes[end];
      i = end + 1;
      if (final_byte == 'm') {
        color = parameters == "0" ? "" : parameters;
      } else if (final_byte == 'G') {
        column = std::stoi(parameters) - 1;
      } else if (final_byte == 'H') {
        std::size_t semicolon = parameters.find(';');
        if (parameters.empty()) {
          row = column = 0;
        } else if (semicolon != std::string::npos) {
          row = std::stoi(parameters.substr(0, semicolon)) - 1;
          column = std::stoi(parameters.substr(semicolon + 1)) - 1;
        } else {
          fail("a cursor move without a column");
        }
      } else if (final_byte == 'J' && parameters == "2") {
        // Clearing leaves cursor and colour as they were.
        cells.assign(static_cast<std::size_t>(rows), std::vector<Cell>(kColumns));
      } else {
        fail("an unknown sequence ESC[" + parameters + final_byte);
      }
      // Checked after colour codes too: a full row leaves column at 80, where a colour code fails
      // but LF or a cursor move sets the column anew.
      if (row < 0 || row >= rows || column < 0 || column >= kColumns) {
        fail("the cursor left the window");
      }
      continue;
    }
    if (byte < 0x20 || byte == 0x7f) {
      fail("a control byte " + std::to_string(byte));
    }
    // The lead byte gives the length: 0xE2 means 3 bytes, kept together as one cell.
    std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    // Characters past column 80 are dropped, not wrapped.
    if (column < kColumns) {
      cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = {
          std::string(bytes.substr(i, length)), color};
    }
    ++column;
    i += length;
  }
  return cells;
}

std::string RowText(const std::vector<Cell>& row) {
  std::string text;
  // Unwritten cells hold a space, so trailing blanks are part of the text.
  for (const Cell& cell : row) {
    text += cell.character;
  }
  return text;
}

}  // namespace blinkfetch::testing
