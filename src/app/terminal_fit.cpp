// SPDX-License-Identifier: MIT
#include "app/terminal_fit.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "app/control_bytes.h"
#include "app/width_table.h"

namespace blinkfetch {
namespace {

// The screen parks the cursor on its tenth row.
constexpr int kPictureRows = 10;

bool IsUsableTerm(const char* term) {
  return term != nullptr && *term != '\0' && std::string_view(term) != "dumb";
}

TerminalSize QueryTerminal() {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) {
    return {};
  }
  return {true, size.ws_row, size.ws_col};
}

// A COLORFGBG field: digits (at most three) or "default"; the number, or
// -1 for "default", or -2 when malformed.
int ColorField(std::string_view field) {
  if (field == "default") {
    return -1;
  }
  if (field.empty() || field.size() > 3) {
    return -2;
  }
  int value = 0;
  for (char c : field) {
    if (c < '0' || c > '9') {
      return -2;
    }
    value = value * 10 + (c - '0');
  }
  return value;
}

template <std::size_t N>
bool InRanges(const CodePointRange (&ranges)[N], std::uint32_t code_point) {
  // The tables are sorted: a binary search keeps a long value cheap.
  std::size_t low = 0;
  std::size_t high = N;
  while (low < high) {
    std::size_t middle = (low + high) / 2;
    if (code_point > ranges[middle].last) {
      low = middle + 1;
    } else if (code_point < ranges[middle].first) {
      high = middle;
    } else {
      return true;
    }
  }
  return false;
}

// The code point of a well-formed sequence of length bytes (2 to 4).
std::uint32_t DecodeUtf8(std::string_view sequence, std::size_t length) {
  static constexpr unsigned char kLeadMask[] = {0, 0, 0x1F, 0x0F, 0x07};
  std::uint32_t code_point = static_cast<unsigned char>(sequence[0]) & kLeadMask[length];
  for (std::size_t i = 1; i < length; ++i) {
    code_point = (code_point << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3F);
  }
  return code_point;
}

}  // namespace

Surroundings ReadSurroundings(bool ask_terminal) {
  Surroundings surroundings;
  surroundings.no_color = std::getenv("NO_COLOR");
  surroundings.term = std::getenv("TERM");
  surroundings.colorfgbg = std::getenv("COLORFGBG");
  if (ask_terminal) {
    surroundings.terminal = QueryTerminal();
  }
  return surroundings;
}

bool IsLightBackground(const char* colorfgbg) {
  if (colorfgbg == nullptr) {
    return false;
  }
  std::string_view rest(colorfgbg);
  int fields[3];
  std::size_t count = 0;
  for (;;) {
    std::size_t end = rest.find(';');
    if (count == std::size(fields)) {
      return false;  // a fourth field
    }
    fields[count] = ColorField(rest.substr(0, end));
    if (fields[count++] == -2) {
      return false;
    }
    if (end == std::string_view::npos) {
      break;
    }
    rest.remove_prefix(end + 1);
  }
  int background = fields[count - 1];
  return count >= 2 && (background == 7 || background == 15);
}

int DisplayColumns(std::string_view text) {
  int columns = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      columns += text[i] == '\0' ? 0 : 1;
      ++i;
      continue;
    }
    std::size_t length = Utf8SequenceLength(text.substr(i));
    if (length == 0) {
      // A stray byte, which the terminal shows as one replacement character.
      columns += 1;
      ++i;
      continue;
    }
    std::uint32_t code_point = DecodeUtf8(text.substr(i), length);
    if (InRanges(kWideRanges, code_point)) {
      columns += 2;
    } else if (!InRanges(kZeroWidthRanges, code_point)) {
      columns += 1;
    }
    i += length;
  }
  return columns;
}

Look ChooseLook(const Options& options, const Surroundings& surroundings, int needed_columns) {
  if (options.plain) {
    return {Form::kText, Palette::kNone};
  }
  // Piped or redirected output is captured and replayed later on some other
  // terminal: it keeps the picture, whatever this environment says of its
  // own terminal.
  const TerminalSize& terminal = surroundings.terminal;
  if (terminal.is_terminal) {
    bool too_few_rows = terminal.rows > 0 && terminal.rows < kPictureRows;
    bool too_few_columns = terminal.columns > 0 && terminal.columns < needed_columns;
    if (!IsUsableTerm(surroundings.term) || too_few_rows || too_few_columns) {
      return {Form::kText, Palette::kNone};
    }
  }
  Form form = options.inline_picture ? Form::kInline : Form::kScreen;
  // no-color.org: present and not empty.
  if (surroundings.no_color != nullptr && *surroundings.no_color != '\0') {
    return {form, Palette::kNone};
  }
  if (options.light || IsLightBackground(surroundings.colorfgbg)) {
    return {form, Palette::kLight};
  }
  return {form, Palette::kDark};
}

}  // namespace blinkfetch
