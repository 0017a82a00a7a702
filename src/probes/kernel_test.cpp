#include <gtest/gtest.h>
#include <sys/stat.h>

#include "probes/file_access.h"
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

TEST(ReadHostname, LongLineIsCutAtTheReadLimit) {
  TempDir dir;
  std::string path = dir.Write("hostname", std::string(10000, 'h') + "\nrest");
  EXPECT_EQ(ReadHostnameFrom(path.c_str()), std::string(kFirstLineLimit, 'h'));
}

TEST(ReadHostname, FailuresGiveUnknownSilently) {
  TempDir dir;
  ::mkdir(dir.PathOf("directory").c_str(), 0755);
  std::string fifo = dir.PathOf("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (std::string path : {dir.PathOf("missing"), dir.PathOf("directory"), fifo,
                           std::string("/dev/zero"), std::string("/proc/self/mem")}) {
    std::string host;
    EXPECT_EQ(CaptureStdout([&] { host = ReadHostnameFrom(path.c_str()); }), "");
    EXPECT_EQ(host, "Unknown") << path;
  }
}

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
