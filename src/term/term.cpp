// SPDX-License-Identifier: MIT
#include "term/term.h"

#include <time.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>

#include "common/decimal.h"
#include "common/error_message.h"
#include "common/failures.h"
#include "common/system_calls.h"

namespace blinkfetch {
namespace {

constexpr std::string_view kCsi = "\x1b[";

// The two-digit codes every picture uses, 30 to 99, spelt out once, at
// compile time: "\x1b[94m" and so on.
constexpr std::array<std::array<char, 5>, 100> kTwoDigitSgr = [] {
  std::array<std::array<char, 5>, 100> table{};
  for (std::size_t code = 10; code < table.size(); ++code) {
    table[code] = {'\x1b', '[', static_cast<char>('0' + code / 10),
                   static_cast<char>('0' + code % 10), 'm'};
  }
  return table;
}();

// A picture holds some thirty of these: each of the common ones is one
// append, where a byte at a time costs several times as much.
void AppendSgr(std::string& out, std::uint16_t code) {
  if (code >= 10 && code < kTwoDigitSgr.size()) {
    out.append(kTwoDigitSgr[code].data(), kTwoDigitSgr[code].size());
    return;
  }
  char digits[5];
  char* end = std::to_chars(digits, digits + sizeof digits, code).ptr;
  out.append(kCsi).append(digits, end).push_back('m');
}

// Waits until fd can take more, or a short while when poll itself cannot
// be used (under RLIMIT_NOFILE 0 it refuses even one descriptor with
// EINVAL): either way the reader comes back, and the write is tried again.
[[gnu::cold]] void WaitUntilWritable(int fd) {
  pollfd ready{fd, POLLOUT, 0};
  if (SystemCallsInUse.poll(&ready, 1, -1) >= 0 || errno == EINTR) {
    return;
  }
  SystemCallsInUse.nanosleep(&kPollRefusedPause, nullptr);
}

}  // namespace

int WriteAll(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t written = SystemCallsInUse.write(fd, data, left);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    // Another process may have left a shared terminal non-blocking: wait
    // until it takes more instead of calling a full buffer a failure.
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      WaitUntilWritable(fd);
      continue;
    }
    if (written < 0) {
      return errno;
    }
    // A write that makes no progress would loop forever: the file can take
    // no more.
    if (written == 0) {
      return ENOSPC;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return 0;
}

void WriteBytes(std::string_view bytes) {
  if (int error = WriteAll(STDOUT_FILENO, bytes); error != 0) {
    throw IoFailure(ErrorMessage(error));
  }
}

void WriteLine(std::string_view bytes) {
  std::string line;
  line.reserve(bytes.size() + 1);
  line.append(bytes);
  line.push_back('\n');
  WriteBytes(line);
}

void AppendClear(std::string& out) { out.append("\x1b[2J\x1b[H"); }

void ClearScreen() {
  std::string out;
  AppendClear(out);
  WriteBytes(out);
}

void AppendCursorMove(std::string& out, std::int32_t column, std::int32_t row) {
  out.append(kCsi);
  AppendDecimal(out, row);
  out.push_back(';');
  AppendDecimal(out, column);
  out.push_back('H');
}

void MoveCursor(std::int32_t column, std::int32_t row) {
  std::string out;
  AppendCursorMove(out, column, row);
  WriteBytes(out);
}

std::uint16_t ClosingCode(std::uint16_t code) {
  // Italic (3) has no dependable "off" code across terminals, so it closes
  // with a full reset.
  switch (code) {
    case 1:
      return 21;
    case 2:
      return 22;
    case 3:
      return 0;
    case 4:
      return 24;
    case 5:
      return 25;
    case 6:
      return 26;
    case 7:
      return 27;
    case 8:
      return 28;
    case 9:
      return 29;
    default:
      break;
  }
  if ((code >= 30 && code <= 37) || (code >= 90 && code <= 97)) {
    return 39;
  }
  if ((code >= 40 && code <= 47) || (code >= 100 && code <= 107)) {
    return 49;
  }
  return 20;
}

void SetStyle(std::uint16_t code, std::string_view text) {
  std::string out;
  AppendSgr(out, code);
  if (!text.empty()) {
    out.append(text);
    AppendSgr(out, ClosingCode(code));
  }
  WriteBytes(out);
}

std::uint16_t FoldColor(std::uint16_t code) {
  if ((code >= 40 && code <= 47) || (code >= 100 && code <= 107)) {
    return static_cast<std::uint16_t>(code - 10);
  }
  return code;
}

void SetColor(std::uint16_t code, std::string_view text) { SetStyle(FoldColor(code), text); }

std::uint16_t ColorIn(Palette palette, std::uint16_t code) {
  code = FoldColor(code);
  if (palette != Palette::kLight) {
    return code;
  }
  // On a white background bright white is invisible (1.00:1 on xterm's
  // white) and the other bright colours faint (bright green and cyan about
  // 1.6:1, bright blue 2.8:1 in xterm.js); their normal colours read (normal
  // blue 5.9:1). Bright black, grey, stays: 7.3:1.
  if (code == 97) {
    return 39;
  }
  if (code >= 91 && code <= 96) {
    return static_cast<std::uint16_t>(code - 60);
  }
  // Light grey, the grey of a drawing's grey parts, is as faint as bright
  // white there; grey keeps it grey.
  if (code == 37) {
    return 90;
  }
  return code;
}

void SetColorIn(Palette palette, std::uint16_t code) {
  if (palette != Palette::kNone) {
    SetStyle(ColorIn(palette, code), "");
  }
}

void ResetStyle(bool colours_only) { WriteBytes(colours_only ? "\x1b[39;49m" : "\x1b[0m"); }

void AppendColorIn(std::string& out, Palette palette, std::uint16_t code) {
  if (palette != Palette::kNone) {
    AppendSgr(out, ColorIn(palette, code));
  }
}

void AppendResetIn(std::string& out, Palette palette) {
  if (palette != Palette::kNone) {
    out.append("\x1b[0m");
  }
}

}  // namespace blinkfetch
