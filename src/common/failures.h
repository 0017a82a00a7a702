// SPDX-License-Identifier: MIT
// Failure kinds. The expected ones (a file that cannot be read, a field that
// is not a number) travel as values, an Outcome (common/outcome.h); only what
// ends the run is thrown: a failed write of the output, here as IoFailure,
// and running out of memory, as std::bad_alloc.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace blinkfetch {

// The kinds of expected failure, each reported by the name KindName gives.
enum class FailureKind {
  // Opening, reading or closing a file failed, or the path holds no regular
  // file.
  kIo,
  // A whole file could not be loaded: it would not open, is no regular file,
  // or failed before its first byte.
  kOpen,
  // A text is not a decimal number, or a required field is missing.
  kNumberFormat,
};

// The name a kind is reported by: "IoFailure", "OpenFailure",
// "NumberFormatFailure".
constexpr const char* KindName(FailureKind kind) {
  switch (kind) {
    case FailureKind::kIo:
      return "IoFailure";
    case FailureKind::kOpen:
      return "OpenFailure";
    case FailureKind::kNumberFormat:
      return "NumberFormatFailure";
  }
  return "InternalFailure";
}

// Base of the failures that end the run: carries a message text and names
// its kind.
class Failure : public std::exception {
 public:
  explicit Failure(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& Message() const noexcept { return message_; }
  // The kind's name as reported, e.g. "IoFailure".
  virtual const char* Kind() const noexcept = 0;

 private:
  std::string message_;
};

// Writing the output failed ("Disk Full"); ends the run.
class IoFailure : public Failure {
 public:
  using Failure::Failure;
  const char* Kind() const noexcept override { return "IoFailure"; }
};

// A LineList index was out of range: a fault of the calling code, never of
// an input, so it ends the run.
class LineIndexFailure : public Failure {
 public:
  using Failure::Failure;
  const char* Kind() const noexcept override { return "LineIndexFailure"; }
};

}  // namespace blinkfetch
