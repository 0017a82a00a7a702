// SPDX-License-Identifier: MIT
#include "app/terminal_fit.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "app/control_bytes.h"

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

struct CodePointRange {
  std::uint32_t first;
  std::uint32_t last;
};

// Characters a terminal draws in two cells: the East Asian wide and
// fullwidth blocks (Unicode's EastAsianWidth W and F), with the emoji most
// terminals draw wide.
constexpr CodePointRange kWide[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},
    {0x23F0, 0x23F0},   {0x23F3, 0x23F3},   {0x25FD, 0x25FE},   {0x2614, 0x2615},
    {0x2648, 0x2653},   {0x267F, 0x267F},   {0x2693, 0x2693},   {0x26A1, 0x26A1},
    {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},   {0x26CE, 0x26CE},
    {0x26D4, 0x26D4},   {0x26EA, 0x26EA},   {0x26F2, 0x26F5},   {0x26FA, 0x26FD},
    {0x2705, 0x2705},   {0x270A, 0x270B},   {0x2728, 0x2728},   {0x274C, 0x274C},
    {0x2753, 0x2755},   {0x2757, 0x2757},   {0x2795, 0x2797},   {0x27B0, 0x27B0},
    {0x27BF, 0x27BF},   {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},
    {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},
    {0xA000, 0xA4CF},   {0xA960, 0xA97F},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},
    {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},
    {0x16FE0, 0x16FE4}, {0x17000, 0x18CFF}, {0x1B000, 0x1B2FF}, {0x1F004, 0x1F004},
    {0x1F0CF, 0x1F0CF}, {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F200, 0x1F251},
    {0x1F300, 0x1F64F}, {0x1F680, 0x1F6FF}, {0x1F7E0, 0x1F7EB}, {0x1F90C, 0x1F9FF},
    {0x1FA70, 0x1FAFF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

// Characters a terminal draws in no cell of their own: combining marks,
// which join the character before them, and the zero-width format
// characters.
constexpr CodePointRange kZeroWidth[] = {
    {0x0300, 0x036F},   {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05BF}, {0x05C1, 0x05C2},
    {0x05C4, 0x05C5},   {0x05C7, 0x05C7}, {0x0610, 0x061A}, {0x064B, 0x065F}, {0x0670, 0x0670},
    {0x06D6, 0x06DC},   {0x06DF, 0x06E4}, {0x0900, 0x0902}, {0x093C, 0x093C}, {0x0941, 0x0948},
    {0x094D, 0x094D},   {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E}, {0x1AB0, 0x1AFF},
    {0x1DC0, 0x1DFF},   {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x2064}, {0x20D0, 0x20FF},
    {0x302A, 0x302D},   {0x3099, 0x309A}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF},
    {0xE0100, 0xE01EF},
};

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
    if (InRanges(kWide, code_point)) {
      columns += 2;
    } else if (!InRanges(kZeroWidth, code_point)) {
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
