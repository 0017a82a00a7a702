// SPDX-License-Identifier: MIT
#include "term/term.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include "common/decimal.h"
#include "common/failures.h"

namespace blinkfetch {
namespace {

constexpr std::string_view kCsi = "\x1b[";

void AppendSgr(std::string& out, std::uint16_t code) {
  out.append(kCsi);
  AppendDecimal(out, code);
  out.push_back('m');
}

}  // namespace

TerminalSize QueryTerminal() {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) {
    return {};
  }
  return {true, size.ws_row, size.ws_col};
}

bool WriteAll(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t written = ::write(fd, data, left);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    // Another process may have left a shared terminal non-blocking: wait
    // until it takes more instead of calling a full buffer a failure.
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd ready{fd, POLLOUT, 0};
      if (::poll(&ready, 1, -1) >= 0 || errno == EINTR) {
        continue;
      }
    }
    // A write that makes no progress would loop forever; treat it as an error.
    if (written <= 0) {
      return false;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

void WriteBytes(std::string_view bytes) {
  if (!WriteAll(STDOUT_FILENO, bytes)) {
    throw IoFailure("Disk Full");
  }
}

void WriteLine(std::string_view bytes) {
  std::string line;
  line.reserve(bytes.size() + 1);
  line.append(bytes);
  line.push_back('\n');
  WriteBytes(line);
}

void ClearScreen() { WriteBytes("\x1b[2J\x1b[H"); }

void MoveCursor(std::int32_t column, std::int32_t row) {
  std::string out(kCsi);
  AppendDecimal(out, row);
  out.push_back(';');
  AppendDecimal(out, column);
  out.push_back('H');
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

void ResetStyle(bool colours_only) { WriteBytes(colours_only ? "\x1b[39;49m" : "\x1b[0m"); }

}  // namespace blinkfetch
