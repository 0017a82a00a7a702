// SPDX-License-Identifier: MIT
// Helpers for the unit tests: scratch directories and captured output.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace blinkfetch::testing {

// A scratch directory, removed with its content when destroyed.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }
  // The full path of name inside the directory.
  std::string PathOf(std::string_view name) const;
  // Writes content to name (parent folders made as needed); returns the path.
  std::string Write(std::string_view name, std::string_view content) const;

 private:
  std::string path_;
};

// The whole content of a file, byte for byte; empty when it cannot be read,
// which fails the comparison that uses it.
std::string ReadFile(const std::string& path);

// A file under tests/data, the fixtures shared with the end-to-end tests.
std::string ReadTestData(std::string_view name);

// Everything body writes to file descriptor 1, byte for byte. An exception
// from body is rethrown after standard output is restored.
std::string CaptureStdout(const std::function<void()>& body);

// Everything body writes to file descriptor 2.
std::string CaptureStderr(const std::function<void()>& body);

// Runs body with standard output on the open descriptor fd.
void WithStdoutFd(int fd, const std::function<void()>& body);

// Runs body with standard output on path, opened for writing.
void WithStdoutAt(const char* path, const std::function<void()>& body);

}  // namespace blinkfetch::testing
