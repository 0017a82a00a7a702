// SPDX-License-Identifier: MIT
// Failure kinds. The expected ones (a file that cannot be read or loaded)
// travel as values, a Fault in an Outcome (common/outcome.h); only what ends
// the run is thrown, as a FatalFailure: a failed write of the output
// (IoFailure), or a caller's bad line index (LineIndexFailure). Running out
// of memory is thrown as std::bad_alloc.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace blinkfetch {

// What an expected failure was doing when it failed.
enum class FailureKind {
  // Opening, reading or closing one file failed, or the path holds no
  // regular file.
  kFileAccess,
  // A whole file could not be loaded: it would not open, is no regular file,
  // or failed before its first byte.
  kFileLoad,
};

// Base of the failures that end the run: carries a message text and names
// its kind as the report shows it.
class FatalFailure : public std::exception {
 public:
  explicit FatalFailure(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& Message() const noexcept { return message_; }
  // The kind's name as reported, e.g. "IoFailure".
  virtual const char* Kind() const noexcept = 0;

 private:
  std::string message_;
};

// Writing the output failed; the message names the cause ("Disk Full",
// "Broken pipe"). Ends the run.
class IoFailure : public FatalFailure {
 public:
  using FatalFailure::FatalFailure;
  const char* Kind() const noexcept override { return "IoFailure"; }
};

// A LineList index was out of range: a fault of the calling code, never of
// an input, so it ends the run.
class LineIndexFailure : public FatalFailure {
 public:
  using FatalFailure::FatalFailure;
  const char* Kind() const noexcept override { return "LineIndexFailure"; }
};

}  // namespace blinkfetch
