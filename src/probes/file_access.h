// SPDX-License-Identifier: MIT
// File access for the probes, on plain system calls. Only regular files are
// read, and never more than a bounded prefix: an input path that holds a
// FIFO, a device or a huge file cannot make the program wait or grow. Every
// failure comes back as a Fault of kind kFileAccess whose message names the
// cause.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/outcome.h"

namespace blinkfetch {

// The most a first-line read takes from a file; the longest value shown is
// 40 bytes.
inline constexpr std::size_t kFirstLineLimit = 4096;
// The most a whole-file read keeps; real os-release and meminfo files are
// under 2 KiB.
inline constexpr std::size_t kWholeFileLimit = 65536;

// The buffer every read of a file goes into before what it read is kept,
// kWholeFileLimit bytes: one for the whole program, as it reads one file at
// a time from one thread, so that every read of a run fills the same pages.
std::span<char> ReadScratch();

// Owns an open file descriptor; closes it quietly when destroyed.
class FileHandle {
 public:
  FileHandle() = default;
  explicit FileHandle(int fd) : fd_(fd) {}
  FileHandle(FileHandle&& other) noexcept
      : fd_(std::exchange(other.fd_, -1)),
        size_when_opened_(std::exchange(other.size_when_opened_, 0)) {}
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle();

  int Fd() const { return fd_; }
  // The size fstat gave when the file was opened: what a read most likely
  // finds, or 0 for the kernel's files under /proc, which do not know it.
  std::size_t SizeWhenOpened() const { return size_when_opened_; }
  void SetSizeWhenOpened(std::size_t size) { size_when_opened_ = size; }
  // Closes the file: done, or a fault when the close reports an error.
  // A handle that holds no file closes as done.
  Outcome<void> Close();

 private:
  int fd_ = -1;
  std::size_t size_when_opened_ = 0;
};

// Opens a regular file for reading, without waiting and without taking a
// controlling terminal: the handle, or a fault naming the cause;
// anything that is not a regular file (FIFO, device, socket, directory) is
// "Access denied".
Outcome<FileHandle> OpenForReading(const char* path);

// The text of an open file up to its first LF or CR within the first
// kFirstLineLimit bytes, or all of those bytes when there is no line end; a
// fault on a read error.
Outcome<std::string> ReadLine(const FileHandle& file);

// Reads the file into buffer until its end or until buffer is full: the
// number of bytes read. A read error after some bytes ends the content
// there; one before any byte is a fault.
Outcome<std::size_t> ReadUpTo(const FileHandle& file, std::span<char> buffer);

// Opens every file in the order given, then reads the first line of each,
// then closes each in that order, closing what opened on every path: the
// lines, or the first failure of any step.
Outcome<std::vector<std::string>> ReadFirstLinesTogether(std::initializer_list<const char*> paths);

// The first line of one file: opened, read and closed as
// ReadFirstLinesTogether does it.
Outcome<std::string> ReadFirstLine(const char* path);

}  // namespace blinkfetch
