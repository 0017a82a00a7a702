// SPDX-License-Identifier: MIT
// The words a failed system call is reported in.
#pragma once

#include <cerrno>
#include <string>

#include "common/decimal.h"

namespace blinkfetch {

// The message text for an errno value: "File not found", "Access denied",
// "Disk Full" (only where the disk or a size limit is at fault), "Broken
// pipe", ..., or "Unknown Run-Time error : 005" for one without words of its
// own.
inline std::string ErrorMessage(int error_number) {
  switch (error_number) {
    case ENOENT:
    case ENOTDIR:
      return "File not found";
    case EACCES:
    case EPERM:
      return "Access denied";
    case EMFILE:
    case ENFILE:
      return "Too many open files";
    case EBADF:
      return "Invalid file handle";
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return "Disk Full";
    case ENAMETOOLONG:
      return "Invalid filename";
    case EPIPE:
      return "Broken pipe";
    default: {
      std::string message = "Unknown Run-Time error : ";
      AppendDecimal(message, error_number, 3);
      return message;
    }
  }
}

}  // namespace blinkfetch
