// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include "probes/file_access.h"
#include "probes/probes.h"
#include "test_support.h"

namespace blinkfetch {
namespace {

using testing::CaptureStdout;
using testing::TempDir;

// A file that opens but fails on its first read (EIO).
const char kUnreadable[] = "(unreadable)";

struct KernelCase {
  const char* name;
  const char* ostype;     // nullptr: the file is missing; or kUnreadable
  const char* osrelease;  // nullptr: the file is missing; or kUnreadable
  std::string result;
  std::string diagnostic;
  friend void PrintTo(const KernelCase& c, std::ostream* os) { *os << c.name; }
};

class ReadKernelTest : public ::testing::TestWithParam<KernelCase> {};

TEST_P(ReadKernelTest, ResultAndDiagnostic) {
  const KernelCase& c = GetParam();
  TempDir dir;
  std::string unreadable = dir.Write("unreadable", "6.1.0\n");
  testing::FailingReads failing(unreadable, EIO);
  auto path_of = [&](const char* name, const char* content) {
    if (content == kUnreadable) {
      return unreadable;
    }
    return content == nullptr ? dir.PathOf(name) : dir.Write(name, content);
  };
  std::string ostype = path_of("ostype", c.ostype);
  std::string osrelease = path_of("osrelease", c.osrelease);
  KernelReading kernel;
  // The probe writes nothing itself: the caller puts the diagnostic where
  // the form wants it.
  std::string output =
      CaptureStdout([&] { kernel = ReadKernelFrom(ostype.c_str(), osrelease.c_str()); });
  EXPECT_EQ(kernel.text, c.result);
  EXPECT_EQ(kernel.diagnostic, c.diagnostic);
  EXPECT_EQ(output, "");
}

const std::string kMissingDiagnostic = "File handling error occurred. Details: File not found";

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
     "File handling error occurred. Details: Unknown Run-Time error : 005"},
};

INSTANTIATE_TEST_SUITE_P(Files, ReadKernelTest, ::testing::ValuesIn(kKernelCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ReadKernel, NoRegularFileIsAccessDenied) {
  TempDir dir;
  dir.Write("ostype", "Linux\n");
  ::mkdir(dir.PathOf("osrelease").c_str(), 0755);
  KernelReading kernel =
      ReadKernelFrom(dir.PathOf("ostype").c_str(), dir.PathOf("osrelease").c_str());
  EXPECT_EQ(kernel.text, "Unknown");
  EXPECT_EQ(kernel.diagnostic, "File handling error occurred. Details: Access denied");
}

}  // namespace
}  // namespace blinkfetch
