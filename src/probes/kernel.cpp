// SPDX-License-Identifier: MIT
#include "common/failures.h"
#include "probes/file_access.h"
#include "probes/probes.h"
#include "term/term.h"

namespace blinkfetch {
namespace {

constexpr const char* kOstypePath = "/proc/sys/kernel/ostype";
constexpr const char* kOsreleasePath = "/proc/sys/kernel/osrelease";

}  // namespace

std::string ReadKernelFrom(const char* ostype_path, const char* osrelease_path) {
  bool failed = false;
  std::string message;
  std::string result;
  auto note_failure = [&](const IoFailure& failure) {
    // The first failure is the cause; later ones only follow from it.
    if (!failed) {
      failed = true;
      message = failure.Message();
    }
  };
  {
    FileHandle ostype;
    FileHandle osrelease;
    try {
      ostype = OpenForReading(ostype_path);
      osrelease = OpenForReading(osrelease_path);
      std::string type = ReadFirstLine(ostype);
      result = type + "  " + ReadFirstLine(osrelease);
    } catch (const IoFailure& failure) {
      note_failure(failure);
    }
    // Close in opening order, ostype first, and only what did open.
    for (FileHandle* file : {&ostype, &osrelease}) {
      try {
        file->Close();
      } catch (const IoFailure& failure) {
        note_failure(failure);
      }
    }
  }
  if (failed) {
    WriteLine("File handling error occurred. Details: " + message);
    return "Unknown";
  }
  return result;
}

std::string ReadKernel() { return ReadKernelFrom(kOstypePath, kOsreleasePath); }

}  // namespace blinkfetch
