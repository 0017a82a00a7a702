// SPDX-License-Identifier: MIT
// Every row on real system files, read from a folder outside the repository
// (BLINKFETCH_REAL_WORLD_DIR) at test time: os-release/, meminfo/, uptime/
// and hostname/. Each expected row is worked out here by a path of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/screen.h"
#include "logos/logos.h"
#include "probes/probes.h"
#include "test_support.h"

namespace blinkfetch {
namespace {

namespace fs = std::filesystem;

// The lines of a plain text file, CR LF or LF ended.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string::npos) {
      end = text.size();
    }
    std::string line = text.substr(begin, end - begin);
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    lines.push_back(line);
    begin = end + 1;
  }
  return lines;
}

// The value of the last assignment to key, as a shell would read a simple
// quoted or bare value; nothing when the key is not assigned.
std::optional<std::string> Assignment(const std::vector<std::string>& lines,
                                      const std::string& key) {
  std::optional<std::string> value;
  for (const std::string& line : lines) {
    std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line.compare(first, key.size() + 1, key + "=") != 0) {
      continue;
    }
    std::string raw = line.substr(first + key.size() + 1);
    if (!raw.empty() && raw[0] == '"') {
      std::erase(raw, '"');
    } else if (!raw.empty() && raw[0] == '\'') {
      raw = raw.substr(1, raw.size() >= 2 && raw.back() == '\'' ? raw.size() - 2 : raw.size() - 1);
    }
    value = raw;
  }
  return value;
}

// The value of the last line whose first `_NAME="` has six or more
// characters before it, without its double quotes.
std::string QuotedNameKeyValue(const std::vector<std::string>& lines) {
  std::string value;
  for (const std::string& line : lines) {
    std::size_t marker = line.find("_NAME=\"");
    if (marker != std::string::npos && marker >= 6) {
      value = line.substr(marker + 7);
      std::erase(value, '"');
    }
  }
  return value;
}

template <std::size_t N>
std::string FieldText(const std::array<char, N>& field) {
  return {field.data(), field.size()};
}

bool Required() {
  const char* require = std::getenv("BLINKFETCH_REQUIRE_SANDBOX");
  return require != nullptr && std::string(require) == "1";
}

// Puts the real files of one kind into files, in name order. When the
// folder is missing the test is skipped, or fails where the real files are
// required, and files stays empty.
void CollectRealFiles(const char* kind, std::vector<fs::path>& files) {
  fs::path dir = fs::path(BLINKFETCH_REAL_WORLD_DIR) / kind;
  if (!fs::is_directory(dir)) {
    if (Required()) {
      FAIL() << "no real " << kind << " files at " << dir;
    }
    GTEST_SKIP() << "no real " << kind << " files at " << dir;
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    if (entry.is_regular_file()) {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  // A folder that lost its files would otherwise pass without looking.
  EXPECT_FALSE(files.empty()) << dir;
}

std::vector<fs::path> RealFiles(const char* kind) {
  std::vector<fs::path> files;
  CollectRealFiles(kind, files);
  return files;
}

// The value of the last ID-like assignment to key, as the logo rule reads
// it: blanks around it and one pair of matching quotes taken off, in ASCII
// lower case.
std::string IdValue(const std::vector<std::string>& lines, const std::string& key) {
  std::string value;
  for (const std::string& line : lines) {
    std::size_t first = line.find_first_not_of(" \t");
    if (first != std::string::npos && line.compare(first, key.size() + 1, key + "=") == 0) {
      value = line.substr(first + key.size() + 1);
    }
  }
  value.erase(0, std::min(value.size(), value.find_first_not_of(" \t")));
  value.erase(value.find_last_not_of(" \t") + 1);
  if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0]) {
    value = value.substr(1, value.size() - 2);
  }
  for (char& c : value) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return value;
}

// The words of a value, split at blanks.
std::vector<std::string> Words(const std::string& value) {
  std::vector<std::string> words;
  std::size_t begin = 0;
  while ((begin = value.find_first_not_of(" \t", begin)) != std::string::npos) {
    std::size_t end = std::min(value.size(), value.find_first_of(" \t", begin));
    words.push_back(value.substr(begin, end - begin));
    begin = end;
  }
  return words;
}

// The key of the logo a file should get: the name's own for Arch, Artix
// and Pop!_OS; otherwise the drawing of the first word of ID (the whole
// value), then of ID_LIKE, made only of a-z 0-9 . _ -; otherwise the
// default.
std::string ExpectedLogoKey(const std::string& row, const std::vector<std::string>& lines) {
  std::map<std::string, std::string> drawing_of;
  for (const Logo& logo : Logos()) {
    if (logo.key != "default") {
      drawing_of[std::string(logo.key)] = logo.key;
      for (std::string_view other : logo.also) {
        drawing_of[std::string(other)] = logo.key;
      }
    }
  }
  std::string name_key;
  for (char c : row) {
    if (!std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80) {
      break;
    }
    name_key.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  if (name_key == "arch" || name_key == "artix" || name_key == "pop") {
    return name_key;
  }
  std::vector<std::string> words = {IdValue(lines, "ID")};
  for (const std::string& word : Words(IdValue(lines, "ID_LIKE"))) {
    words.push_back(word);
  }
  for (const std::string& word : words) {
    bool valid =
        !word.empty() &&
        word.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789._-") == std::string::npos;
    if (valid && drawing_of.contains(word)) {
      return drawing_of[word];
    }
  }
  return "default";
}

// The distribution row: PRETTY_NAME; in a file without one, the last quoted
// *_NAME= key of six or more characters; when that gives no text, NAME. The
// logo: by the name for Arch, Artix and Pop!_OS, then by ID and ID_LIKE.
TEST(RealOsRelease, RowFollowsTheThreeRulesAndTheLogoMatchesTheId) {
  int files = 0;
  int by_rule[3] = {0, 0, 0};
  int with_a_drawing = 0;
  int with_own_logo = 0;
  std::vector<std::string> naming_nothing;
  std::vector<fs::path> real_files = RealFiles("os-release");
  if (real_files.empty()) {
    return;
  }
  for (const fs::path& path : real_files) {
    ++files;
    std::string name = path.filename().string();
    std::vector<std::string> lines = SplitLines(testing::ReadFile(path));
    std::string expected;
    if (std::optional<std::string> pretty = Assignment(lines, "PRETTY_NAME")) {
      expected = *pretty;
      ++by_rule[0];
    } else if (std::string quoted = QuotedNameKeyValue(lines); !quoted.empty()) {
      expected = quoted;
      ++by_rule[1];
    } else if (std::optional<std::string> plain = Assignment(lines, "NAME")) {
      expected = *plain;
      ++by_rule[2];
    }
    // A file that names nothing is os-release(5)'s default, "Linux".
    if (expected.empty()) {
      expected = "Linux";
      naming_nothing.push_back(name);
    }
    DistroReading reading = ReadDistroFrom(path.c_str(), "/nonexistent");
    LongField row;
    FillFieldNeutralized(row, reading.name);
    LongField want;
    FillFieldNeutralized(want, expected);
    EXPECT_EQ(FieldText(row), FieldText(want)) << name;
    EXPECT_NE(row[0], '\0') << name << ": the row is empty";
    std::string want_logo = ExpectedLogoKey(FieldText(row), lines);
    EXPECT_EQ(SelectLogo(FieldText(row), reading.id, reading.id_like).key, want_logo) << name;
    if (want_logo != "default") {
      ++with_a_drawing;
      // Its own: picked by the name, or by ID rather than through ID_LIKE.
      std::vector<std::string> id_only = {"ID=" + IdValue(lines, "ID")};
      if (ExpectedLogoKey(FieldText(row), id_only) == want_logo) {
        ++with_own_logo;
      }
    }
  }
  EXPECT_GT(with_own_logo, 0);
  std::cout << files << " files: " << by_rule[0] << " by PRETTY_NAME, " << by_rule[1]
            << " by a quoted *_NAME key, " << by_rule[2] << " by NAME; " << with_a_drawing
            << " with a drawing (" << 100.0 * with_a_drawing / files << "%), " << with_own_logo
            << " with the one of their own name or ID (" << 100.0 * with_own_logo / files << "%); "
            << naming_nothing.size() << " naming nothing\n";
}

// The files that once showed a vendor, a base, a boot loader or nothing.
TEST(RealOsRelease, KnownNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"rocky-9.5", "Rocky Linux 9.5 (Blue Onyx)"},
      {"rhel-10.0", "Red Hat Enterprise Linux 10.0 (Coughlan)"},
      {"almalinux-10.0", "AlmaLinux 10.0 (Purple Lion)"},
      {"elementary-7", "elementary OS 7 Horus"},
      {"bazzite-40", "Bazzite 40 (FROM Fedora Kinoite)"},
      {"endeavouros", "EndeavourOS"},
      {"pureos-10.0", "PureOS"},
      {"wrlinux-7.0.0.2", "Wind River Linux 7.0.0.2"},
      {"slackware-15.0", "Slackware 15.0 x86_64"},
      // A shell script that prints an os-release file names nothing itself.
      {"synology-dsm-7.2-script", "Linux"},
  };
  std::vector<fs::path> files = RealFiles("os-release");
  if (files.empty()) {
    return;
  }
  fs::path dir = files.front().parent_path();
  for (auto [file, expected] : cases) {
    fs::path path = dir / file;
    ASSERT_TRUE(fs::is_regular_file(path)) << path;
    EXPECT_EQ(ReadDistroFrom(path.c_str(), "/nonexistent").name, expected) << file;
  }
}

// The kibibytes on the first line that starts with key, read as digits
// between the colon and "kB"; nothing when there is no such line.
std::optional<std::uint64_t> Kibibytes(const std::vector<std::string>& lines,
                                       const std::string& key) {
  for (const std::string& line : lines) {
    if (line.rfind(key + ":", 0) != 0) {
      continue;
    }
    std::uint64_t value = 0;
    char unit[3] = {};
    if (std::sscanf(line.c_str() + key.size() + 1, " %" SCNu64 " %2s", &value, unit) == 2 &&
        std::string(unit) == "kB") {
      return value;
    }
    ADD_FAILURE() << "a real line that is not a number of kB: " << line;
    return std::nullopt;
  }
  return std::nullopt;
}

// kibibytes / 2^20 with two decimals, rounded half away from zero, worked
// out in integers: a float of kibibytes holds a whole number here.
std::string Gib(double kibibytes) {
  bool negative = kibibytes < 0;
  auto magnitude = static_cast<std::uint64_t>(negative ? -kibibytes : kibibytes);
  std::uint64_t hundredths = (magnitude * 100 + (1 << 19)) >> 20;
  char text[32];
  std::snprintf(text, sizeof text, "%s%" PRIu64 ".%02" PRIu64, negative ? "-" : "",
                hundredths / 100, hundredths % 100);
  return text;
}

// Every summary with MemTotal and MemFree shows a number: the total, and the
// total less free, buffers, cache and reclaimable slab (each 0 when
// missing), both in single precision as the row keeps them.
TEST(RealMeminfo, EveryFileWithTotalAndFreeShowsItsNumbers) {
  int files = 0;
  int shown = 0;
  for (const fs::path& path : RealFiles("meminfo")) {
    ++files;
    std::vector<std::string> lines = SplitLines(testing::ReadFile(path));
    std::optional<std::uint64_t> total = Kibibytes(lines, "MemTotal");
    std::optional<std::uint64_t> free_kib = Kibibytes(lines, "MemFree");
    std::string row = ReadMemoryFrom(path.c_str());
    if (!total || !free_kib) {
      EXPECT_EQ(row, "Unknown") << path.filename();
      continue;
    }
    ++shown;
    auto total_single = static_cast<float>(*total);
    double not_free = static_cast<double>(total_single) - static_cast<double>(*free_kib);
    double used = not_free;
    for (const char* key : {"Buffers", "Cached", "SReclaimable"}) {
      used -= static_cast<double>(Kibibytes(lines, key).value_or(0));
    }
    // A container that shows the host's caches beside its own total: used
    // is what is not free, as free(1) has it.
    if (used < 0) {
      used = not_free;
    }
    auto used_single = static_cast<float>(used);
    std::string expected = Gib(used_single) + "GB / " + Gib(total_single) + "GB";
    EXPECT_EQ(row, expected) << path.filename();
    EXPECT_NE(row[0], '-') << path.filename() << ": negative memory";
  }
  std::cout << files << " files, " << shown << " with MemTotal and MemFree\n";
}

// The lxcfs summary whose SReclaimable is the host's.
TEST(RealMeminfo, ContainerWithTheHostsReclaimableSlab) {
  std::vector<fs::path> files = RealFiles("meminfo");
  if (files.empty()) {
    return;
  }
  fs::path path = files.front().parent_path() / "lxcfs-container-4GiB-partial";
  ASSERT_TRUE(fs::is_regular_file(path)) << path;
  // 4194304 - 2716972 = 1477332 kB.
  EXPECT_EQ(ReadMemoryFrom(path.c_str()), "1.41GB / 4.00GB");
}

// The uptime row of each file is its first field, in days and a clock time,
// worked out in whole milliseconds.
TEST(RealUptime, EveryFileGivesTheRowOfItsFirstField) {
  for (const fs::path& path : RealFiles("uptime")) {
    // The first field: whole seconds, then "." and a fraction or nothing
    // ("16186 0" from an lxc container).
    std::string text = testing::ReadFile(path);
    std::string first = text.substr(0, text.find_first_of(" \n"));
    std::size_t point = first.find('.');
    std::string whole = first.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : first.substr(point + 1);
    if (whole.empty() || whole.find_first_not_of("0123456789") != std::string::npos ||
        fraction.find_first_not_of("0123456789") != std::string::npos) {
      ADD_FAILURE() << path.filename() << ": not an uptime: " << first;
      continue;
    }
    std::string thousandths = (fraction + "000").substr(0, 3);
    std::uint64_t ms = std::stoull(whole) * 1000 + std::stoull(thousandths);
    char expected[48];
    std::snprintf(expected, sizeof expected,
                  "%" PRIu64 " days, %02" PRIu64 ":%02" PRIu64 ":%02" PRIu64, ms / 86400000,
                  ms / 3600000 % 24, ms / 60000 % 60, ms / 1000 % 60);
    EXPECT_EQ(ReadUptimeFrom(path.c_str()), expected) << path.filename();
  }
}

TEST(RealHostname, RowIsTheFirstLine) {
  for (const fs::path& path : RealFiles("hostname")) {
    std::string text = testing::ReadFile(path);
    std::string row = ReadHostnameFrom(path.c_str());
    EXPECT_EQ(row, text.substr(0, text.find_first_of("\r\n"))) << path.filename();
    EXPECT_FALSE(row.empty()) << path.filename() << ": the row is empty";
  }
}

// The kernel row is the type, two spaces and the release's first line, as
// the kernel's own files give it; cut and neutralized on the screen.
TEST(RealKernelRelease, RowIsTheTypeAndTheFirstLine) {
  testing::TempDir dir;
  std::string ostype = dir.Write("ostype", "Linux\n");
  for (const fs::path& path : RealFiles("osrelease")) {
    std::string text = testing::ReadFile(path);
    KernelReading reading = ReadKernelFrom(ostype.c_str(), path.c_str());
    EXPECT_EQ(reading.text, "Linux  " + text.substr(0, text.find_first_of("\r\n")))
        << path.filename();
    EXPECT_EQ(reading.diagnostic, "") << path.filename();
    LongField row;
    FillFieldNeutralized(row, reading.text);
    EXPECT_TRUE(FieldText(row).starts_with("Linux  ")) << path.filename();
  }
}

}  // namespace
}  // namespace blinkfetch
