// File access for the probes, on plain system calls.
#pragma once

#include <string>
#include <utility>

namespace blinkfetch {

// Owns an open file descriptor; closes it quietly when destroyed.
class FileHandle {
 public:
  FileHandle() = default;
  explicit FileHandle(int fd) : fd_(fd) {}
  FileHandle(FileHandle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle();

  int Fd() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }
  // Closes the file. Throws IoFailure when the close reports an error.
  void Close();

 private:
  int fd_ = -1;
};

// Opens a file for reading. Throws IoFailure naming the cause.
FileHandle OpenForReading(const char* path);

// The text up to the first LF or CR, or to the end of the file; reads no
// further than that line. Throws IoFailure on a read error.
std::string ReadFirstLine(const FileHandle& file);

// The whole content up to the end of the file; a read error ends the content
// there.
std::string ReadToEnd(const FileHandle& file);

}  // namespace blinkfetch
