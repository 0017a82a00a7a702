// SPDX-License-Identifier: MIT
#include "probes/file_access.h"
#include "probes/probes.h"

namespace blinkfetch {
namespace {

constexpr const char* kOstypePath = "/proc/sys/kernel/ostype";
constexpr const char* kOsreleasePath = "/proc/sys/kernel/osrelease";

}  // namespace

KernelReading ReadKernelFrom(const char* ostype_path, const char* osrelease_path) {
  // Both files are opened before either is read, and the diagnostic names
  // the first failure of the open, read and close steps.
  Outcome<std::vector<std::string>> lines = ReadFirstLinesTogether({ostype_path, osrelease_path});
  if (!lines) {
    return {"Unknown", "File handling error occurred. Details: " + lines.Cause().message};
  }
  return {(*lines)[0] + "  " + (*lines)[1], ""};
}

KernelReading ReadKernel() { return ReadKernelFrom(kOstypePath, kOsreleasePath); }

}  // namespace blinkfetch
