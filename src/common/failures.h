// SPDX-License-Identifier: MIT
// Failure kinds raised by the probes, the file access and the output.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace blinkfetch {

// Base of every failure kind: carries a message text and names its kind.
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

// Opening, reading or closing a file, or writing the output, failed.
class IoFailure : public Failure {
 public:
  using Failure::Failure;
  const char* Kind() const noexcept override { return "IoFailure"; }
};

// A LineList could not open its file.
class OpenFailure : public Failure {
 public:
  using Failure::Failure;
  const char* Kind() const noexcept override { return "OpenFailure"; }
};

// A LineList index was out of range.
class LineIndexFailure : public Failure {
 public:
  using Failure::Failure;
  const char* Kind() const noexcept override { return "LineIndexFailure"; }
};

// A text was not a decimal number.
class NumberFormatFailure : public Failure {
 public:
  using Failure::Failure;
  const char* Kind() const noexcept override { return "NumberFormatFailure"; }
};

}  // namespace blinkfetch
