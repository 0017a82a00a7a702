// SPDX-License-Identifier: MIT
#include "common/failures.h"
#include "probes/file_access.h"
#include "probes/probes.h"

namespace blinkfetch {
namespace {

constexpr const char* kHostnamePath = "/proc/sys/kernel/hostname";

}  // namespace

std::string ReadHostnameFrom(const char* path) {
  try {
    FileHandle file = OpenForReading(path);
    std::string line = ReadFirstLine(file);
    file.Close();
    return line;
  } catch (const IoFailure&) {
    return "Unknown";
  }
}

std::string ReadHostname() { return ReadHostnameFrom(kHostnamePath); }

}  // namespace blinkfetch
