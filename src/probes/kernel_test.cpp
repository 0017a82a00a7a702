// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "probes/file_access.h"
#include "probes/probes.h"
#include "test_support.h"

namespace blinkfetch {
namespace {

using testing::CaptureStdout;
using testing::TempDir;

// A file that opens but fails on its first read.
const char kUnreadable[] = "(unreadable)";
constexpr const char* kUnreadablePath = "/proc/self/mem";

struct KernelCase {
  const char* name;
  const char* ostype;     // nullptr: the file is missing; or kUnreadable
  const char* osrelease;  // nullptr: the file is missing; or kUnreadable
  std::string result;
  std::string output;
  friend void PrintTo(const KernelCase& c, std::ostream* os) { *os << c.name; }
};

class ReadKernelTest : public ::testing::TestWithParam<KernelCase> {};

TEST_P(ReadKernelTest, ResultAndDiagnostic) {
  const KernelCase& c = GetParam();
  TempDir dir;
  auto path_of = [&](const char* name, const char* content) {
    if (content == kUnreadable) {
      return std::string(kUnreadablePath);
    }
    return content == nullptr ? dir.PathOf(name) : dir.Write(name, content);
  };
  std::string ostype = path_of("ostype", c.ostype);
  std::string osrelease = path_of("osrelease", c.osrelease);
  std::string result;
  std::string output =
      CaptureStdout([&] { result = ReadKernelFrom(ostype.c_str(), osrelease.c_str()); });
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(output, c.output);
}

const std::string kMissingDiagnostic = "File handling error occurred. Details: File not found\n";

const KernelCase kKernelCases[] = {
    {"BothPresent", "Linux\n", "6.1.0-18-amd64\n", "Linux  6.1.0-18-amd64", ""},
    {"NoFinalLineEnds", "Linux", "6.1.0", "Linux  6.1.0", ""},
    {"CrLf", "Linux\r\n", "6.1.0\r\n", "Linux  6.1.0", ""},
    {"EmptyFiles", "", "", "  ", ""},
    // The real cause is named, not the failing close of the unopened file.
    {"MissingOstype", nullptr, "6.1.0\n", "Unknown", kMissingDiagnostic},
    {"MissingOsrelease", "Linux\n", nullptr, "Unknown", kMissingDiagnostic},
    {"BothMissing", nullptr, nullptr, "Unknown", kMissingDiagnostic},
    // Both files are opened before either is read, so a missing osrelease
    // is the cause even when ostype could not have been read.
    {"UnreadableOstypeMissingOsrelease", kUnreadable, nullptr, "Unknown", kMissingDiagnostic},
    {"UnreadableOsrelease", "Linux\n", kUnreadable, "Unknown",
     "File handling error occurred. Details: Unknown Run-Time error : 005\n"},
};

INSTANTIATE_TEST_SUITE_P(Files, ReadKernelTest, ::testing::ValuesIn(kKernelCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ReadKernel, NoRegularFileIsAccessDenied) {
  TempDir dir;
  dir.Write("ostype", "Linux\n");
  ::mkdir(dir.PathOf("osrelease").c_str(), 0755);
  std::string result;
  std::string output = CaptureStdout([&] {
    result = ReadKernelFrom(dir.PathOf("ostype").c_str(), dir.PathOf("osrelease").c_str());
  });
  EXPECT_EQ(result, "Unknown");
  EXPECT_EQ(output, "File handling error occurred. Details: Access denied\n");
}

}  // namespace
}  // namespace blinkfetch
