// SPDX-License-Identifier: MIT
// The distribution row and the logo on real os-release files, read from a
// folder outside the repository (BLINKFETCH_REAL_WORLD_DIR) at test time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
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

// The lines of a plain os-release file, CR LF or LF ended.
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

template <std::size_t N>
std::string FieldText(const std::array<char, N>& field) {
  return {field.data(), field.size()};
}

fs::path RealWorldDir() { return fs::path(BLINKFETCH_REAL_WORLD_DIR) / "os-release"; }

bool Required() {
  const char* require = std::getenv("BLINKFETCH_REQUIRE_SANDBOX");
  return require != nullptr && std::string(require) == "1";
}

TEST(RealOsRelease, RowIsThePrettyNameAndTheLogoMatchesTheId) {
  fs::path dir = RealWorldDir();
  if (!fs::is_directory(dir)) {
    if (Required()) {
      FAIL() << "no real os-release files at " << dir;
    }
    GTEST_SKIP() << "no real os-release files at " << dir;
  }
  const std::set<std::string> ids_with_a_logo = {"arch", "artix", "pop"};
  int files = 0;
  int with_pretty_name = 0;
  int with_own_logo = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    if (!entry.is_regular_file()) {
      continue;
    }
    ++files;
    std::string name = entry.path().filename().string();
    std::vector<std::string> lines = SplitLines(testing::ReadFile(entry.path()));
    LongField row;
    FillField(row, ReadDistroFrom(entry.path().c_str(), "/nonexistent"));
    if (std::optional<std::string> pretty = Assignment(lines, "PRETTY_NAME")) {
      ++with_pretty_name;
      LongField expected;
      FillField(expected, *pretty);
      EXPECT_EQ(FieldText(row), FieldText(expected)) << name;
    }
    std::optional<std::string> id = Assignment(lines, "ID");
    if (id && ids_with_a_logo.contains(*id)) {
      ++with_own_logo;
      EXPECT_EQ(SelectLogo(FieldText(row)).key, *id) << name;
    }
  }
  // A folder that lost its files would otherwise pass without looking.
  EXPECT_GT(with_pretty_name, 0);
  EXPECT_GT(with_own_logo, 0);
  std::cout << files << " files, " << with_pretty_name << " with PRETTY_NAME, " << with_own_logo
            << " with a logo of their own\n";
}

// The files that once showed a vendor, a base, a boot loader or nothing.
TEST(RealOsRelease, KnownNames) {
  fs::path dir = RealWorldDir();
  if (!fs::is_directory(dir)) {
    GTEST_SKIP() << "no real os-release files at " << dir;
  }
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
  };
  for (auto [file, expected] : cases) {
    fs::path path = dir / file;
    ASSERT_TRUE(fs::is_regular_file(path)) << path;
    EXPECT_EQ(ReadDistroFrom(path.c_str(), "/nonexistent"), expected) << file;
  }
}

}  // namespace
}  // namespace blinkfetch
