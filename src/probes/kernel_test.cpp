#include <gtest/gtest.h>

#include "probes/probes.h"
#include "test_support.h"

namespace blinkfetch {
namespace {

using testing::CaptureStdout;
using testing::TempDir;

TEST(ReadHostname, FirstLineOfTheFile) {
  TempDir dir;
  const std::pair<const char*, const char*> cases[] = {
      {"box\n", "box"},       {"box", "box"}, {"box\r\nsecond\n", "box"},
      {"box\rsecond", "box"}, {"", ""},       {"\n", ""},
  };
  for (auto [content, expected] : cases) {
    std::string path = dir.Write("hostname", content);
    std::string out;
    std::string host = "unset";
    out = CaptureStdout([&] { host = ReadHostnameFrom(path.c_str()); });
    EXPECT_EQ(host, expected) << "content " << ::testing::PrintToString(content);
    EXPECT_EQ(out, "");
  }
}

TEST(ReadHostname, LongLineIsKeptWhole) {
  TempDir dir;
  std::string long_name(10000, 'h');
  std::string path = dir.Write("hostname", long_name + "\nrest");
  EXPECT_EQ(ReadHostnameFrom(path.c_str()), long_name);
}

TEST(ReadHostname, FailuresGiveUnknownSilently) {
  TempDir dir;
  ::mkdir(dir.PathOf("directory").c_str(), 0755);
  for (std::string path : {dir.PathOf("missing"), dir.PathOf("directory")}) {
    std::string host;
    EXPECT_EQ(CaptureStdout([&] { host = ReadHostnameFrom(path.c_str()); }), "");
    EXPECT_EQ(host, "Unknown") << path;
  }
}

struct KernelCase {
  const char* name;
  const char* ostype;     // nullptr: the file is missing
  const char* osrelease;  // nullptr: the file is missing
  std::string result;
  std::string output;
  friend void PrintTo(const KernelCase& c, std::ostream* os) { *os << c.name; }
};

class ReadKernelTest : public ::testing::TestWithParam<KernelCase> {};

TEST_P(ReadKernelTest, ResultAndDiagnostic) {
  const KernelCase& c = GetParam();
  TempDir dir;
  if (c.ostype != nullptr) {
    dir.Write("ostype", c.ostype);
  }
  if (c.osrelease != nullptr) {
    dir.Write("osrelease", c.osrelease);
  }
  std::string result;
  std::string output = CaptureStdout([&] {
    result = ReadKernelFrom(dir.PathOf("ostype").c_str(), dir.PathOf("osrelease").c_str());
  });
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
};

INSTANTIATE_TEST_SUITE_P(Files, ReadKernelTest, ::testing::ValuesIn(kKernelCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ReadKernel, ReadErrorOnADirectoryIsReported) {
  TempDir dir;
  dir.Write("ostype", "Linux\n");
  ::mkdir(dir.PathOf("osrelease").c_str(), 0755);
  std::string result;
  std::string output = CaptureStdout([&] {
    result = ReadKernelFrom(dir.PathOf("ostype").c_str(), dir.PathOf("osrelease").c_str());
  });
  EXPECT_EQ(result, "Unknown");
  EXPECT_EQ(output, "File handling error occurred. Details: Unknown Run-Time error : 021\n");
}

TEST(FileErrorMessage, MapsErrnoValues) {
  const std::pair<int, const char*> cases[] = {
      {ENOENT, "File not found"},
      {ENOTDIR, "File not found"},
      {EACCES, "Access denied"},
      {EPERM, "Access denied"},
      {EMFILE, "Too many open files"},
      {ENFILE, "Too many open files"},
      {EBADF, "Invalid file handle"},
      {ENOSPC, "Disk Full"},
      {ENAMETOOLONG, "Invalid filename"},
      {EIO, "Unknown Run-Time error : 005"},
      {EISDIR, "Unknown Run-Time error : 021"},
      {ELOOP, "Unknown Run-Time error : 040"},
      {EHWPOISON, "Unknown Run-Time error : 133"},
  };
  for (auto [error_number, message] : cases) {
    EXPECT_EQ(FileErrorMessage(error_number), message) << "errno " << error_number;
  }
}

}  // namespace
}  // namespace blinkfetch
