// SPDX-License-Identifier: MIT
// The command line and the surroundings the look is chosen from: argument
// words, NO_COLOR, TERM, COLORFGBG and the window, through the option
// parser and the look decision.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "app/terminal_fit.h"
#include "logos/logos.h"

namespace {

using blinkfetch::CommandLine;

void Check(bool holds) {
  if (!holds) {
    std::abort();
  }
}

// A usage error is one line of printable text after "blinkfetch: ": no
// byte the terminal would act on, so that the report ends in its one LF.
void CheckReport(const std::string& error) {
  Check(!error.empty());
  for (char c : error) {
    auto byte = static_cast<unsigned char>(c);
    Check(byte >= 0x20 && byte != 0x7F);
  }
  // C1 controls written as UTF-8 (U+0080 to U+009F) are shown as "?" too.
  for (std::size_t i = 0; i + 1 < error.size(); ++i) {
    auto lead = static_cast<unsigned char>(error[i]);
    auto next = static_cast<unsigned char>(error[i + 1]);
    Check(!(lead == 0xC2 && next >= 0x80 && next <= 0x9F));
  }
}

}  // namespace

// Input: one byte of flags (which of the three variables are set, whether
// standard output is a terminal), two bytes each of rows and columns, two
// of the columns the picture needs, then NUL-separated words: the three
// variables' values in turn for those set, and the arguments. An argument
// "@" and a byte is the ID of the table at that byte's place (in any case
// with the flag 16), so that every word of --list-logos is near.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 7) {
    return 0;
  }
  std::uint8_t flags = data[0];
  int rows = data[1] | (data[2] << 8);
  int columns = data[3] | (data[4] << 8);
  int needed = data[5] | (data[6] << 8);
  std::vector<std::string> words;
  std::string_view rest(reinterpret_cast<const char*>(data) + 7, size - 7);
  while (!rest.empty()) {
    std::size_t end = rest.find('\0');
    words.emplace_back(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  std::size_t next = 0;
  auto variable = [&](int bit) -> const char* {
    if ((flags & (1 << bit)) == 0) {
      return nullptr;
    }
    return next < words.size() ? words[next++].c_str() : "";
  };
  blinkfetch::Surroundings surroundings;
  surroundings.no_color = variable(0);
  surroundings.term = variable(1);
  surroundings.colorfgbg = variable(2);
  surroundings.terminal = {(flags & 8) != 0, rows, columns};

  std::span<const blinkfetch::LogoId> ids = blinkfetch::LogoIds();
  std::vector<const char*> argv = {"blinkfetch"};
  for (std::size_t i = next; i < words.size(); ++i) {
    std::string& word = words[i];
    if (word.size() == 2 && word[0] == '@') {
      word = ids[static_cast<unsigned char>(word[1]) % ids.size()].id;
      if ((flags & 16) != 0) {
        for (char& c : word) {
          c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        }
      }
    }
    argv.push_back(word.c_str());
  }
  CommandLine command_line =
      blinkfetch::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
  if (command_line.action == CommandLine::Action::kUsageError) {
    CheckReport(command_line.error);
    return 0;
  }
  Check(command_line.error.empty());
  if (command_line.action != CommandLine::Action::kRun) {
    // --help, --version and --list-logos stand alone.
    Check(argv.size() == 2);
    return 0;
  }
  // A logo given is one of the table's, and a word of it picks it again.
  if (command_line.logo != nullptr) {
    Check(blinkfetch::FindLogo(command_line.logo->key) == command_line.logo);
    Check(blinkfetch::FindLogoByWord(command_line.logo->key) == command_line.logo);
  }

  blinkfetch::Options options = command_line.options;
  blinkfetch::Look look = blinkfetch::ChooseLook(options, surroundings, needed);
  using blinkfetch::Form;
  using blinkfetch::Palette;
  Check(look.form == Form::kScreen || look.form == Form::kInline || look.form == Form::kText);
  Check(look.palette == Palette::kNone || look.palette == Palette::kDark ||
        look.palette == Palette::kLight);
  bool no_color = surroundings.no_color != nullptr && surroundings.no_color[0] != '\0';
  if (options.plain || look.form == Form::kText) {
    Check(look.form == Form::kText && look.palette == Palette::kNone);
  } else {
    Check(look.form == (options.inline_picture ? Form::kInline : Form::kScreen));
    Check(no_color == (look.palette == Palette::kNone));
  }
  // Output that is no terminal always gets a picture, unless --plain.
  if (!surroundings.terminal.is_terminal && !options.plain) {
    Check(look.form != Form::kText);
  }
  return 0;
}
