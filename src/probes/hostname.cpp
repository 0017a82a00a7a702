// SPDX-License-Identifier: MIT
#include "probes/file_access.h"
#include "probes/probes.h"

namespace blinkfetch {
namespace {

constexpr const char* kHostnamePath = "/proc/sys/kernel/hostname";

}  // namespace

// A failure to open, read or close gives "Unknown" and drops its cause, while an empty first line
// counts as success and gives "".
std::string ReadHostnameFrom(const char* path) {
  Outcome<std::string> line = ReadFirstLine(path);
  return line ? std::move(*line) : "Unknown";
}

std::string ReadHostname() { return ReadHostnameFrom(kHostnamePath); }

}  // namespace blinkfetch
