// SPDX-License-Identifier: MIT
// Expected failures as values: a missing file, a refused FIFO or a malformed
// field is an ordinary outcome on some machine, so it travels back to the
// probe that turns it into its fallback text instead of being thrown. (In a
// static program the first throw alone costs millions of instructions.)
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "common/checks.h"
#include "common/failures.h"

namespace blinkfetch {

// An expected failure: its kind and its message text ("File not found").
struct Fault {
  FailureKind kind;
  std::string message;
};

// A value, or the failure that took its place. Taking the value of a
// failure, or the failure of a value, is a fault of the caller: checked
// builds stop there.
template <typename T>
class [[nodiscard]] Outcome {
 public:
  Outcome(T value) : value_(std::move(value)) {}      // NOLINT: implicit by design
  Outcome(Fault fault) : fault_(std::move(fault)) {}  // NOLINT: implicit by design

  bool Ok() const { return value_.has_value(); }
  explicit operator bool() const { return Ok(); }
  // The value; only when Ok().
  T& operator*() {
    BLINKFETCH_CHECK(Ok());
    return *value_;
  }
  const T& operator*() const {
    BLINKFETCH_CHECK(Ok());
    return *value_;
  }
  T* operator->() { return &**this; }
  const T* operator->() const { return &**this; }
  // The failure; only when !Ok().
  const Fault& Cause() const {
    BLINKFETCH_CHECK(!Ok());
    return fault_;
  }

 private:
  std::optional<T> value_;
  Fault fault_{};
};

// The outcome of a step that has no value: done, or the failure.
template <>
class [[nodiscard]] Outcome<void> {
 public:
  Outcome() = default;
  Outcome(Fault fault) : fault_(std::move(fault)) {}  // NOLINT: implicit by design

  bool Ok() const { return !fault_.has_value(); }
  explicit operator bool() const { return Ok(); }
  // The failure; only when !Ok().
  const Fault& Cause() const {
    BLINKFETCH_CHECK(!Ok());
    return *fault_;
  }

 private:
  std::optional<Fault> fault_;
};

}  // namespace blinkfetch
