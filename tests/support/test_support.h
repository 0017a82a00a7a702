// SPDX-License-Identifier: MIT
// Helpers for the unit tests: scratch directories and captured output.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/system_calls.h"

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

// While it lives, the program's system calls are these stand-ins; the
// previous ones come back when it goes.
class ScopedSystemCalls {
 public:
  explicit ScopedSystemCalls(const SystemCalls& stand_ins);
  ~ScopedSystemCalls();
  ScopedSystemCalls(const ScopedSystemCalls&) = delete;
  ScopedSystemCalls& operator=(const ScopedSystemCalls&) = delete;

 private:
  SystemCalls saved_;
};

// While it lives, every read of the file at path fails with error_number,
// on every machine and under any emulator: the file opens as the regular
// file it is, and then cannot be read.
class FailingReads {
 public:
  FailingReads(const std::string& path, int error_number);

 private:
  ScopedSystemCalls calls_;
};

// What a terminal shows after bytes, in a window of 80 columns: each cell's
// character and the SGR code it was drawn in ("" for none), row by row. It
// knows what the program writes: CUP (ESC[r;cH), CHA (ESC[cG), ED 2
// (ESC[2J), home (ESC[H), SGR with one code, LF (with the usual CR), and
// UTF-8 characters, one cell each; NUL is ignored. Anything else fails.
struct Cell {
  std::string character = " ";
  std::string color;
  bool operator==(const Cell&) const = default;
};
using Cells = std::vector<std::vector<Cell>>;
Cells RenderCells(std::string_view bytes, int rows);

// A row of cells as text, for failure messages.
std::string RowText(const std::vector<Cell>& row);

}  // namespace blinkfetch::testing
