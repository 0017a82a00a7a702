// SPDX-License-Identifier: MIT
#include "probes/line_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "common/failures.h"
#include "test_support.h"

namespace blinkfetch {
namespace {

std::vector<std::string> Lines(const LineList& list) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < list.Count(); ++i) {
    lines.emplace_back(list.Line(i));
  }
  return lines;
}

using Strings = std::vector<std::string>;

struct SplitCase {
  const char* name;
  std::string bytes;
  Strings lines;
  friend void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }
};

class LineListSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(LineListSplit, Lines) {
  EXPECT_EQ(Lines(LineList::FromBytes(GetParam().bytes)), GetParam().lines);
}

const std::string kReplacement = "\xEF\xBF\xBD";

const SplitCase kSplitCases[] = {
    {"Empty", "", {}},
    {"OneLineNoEnd", "abc", {"abc"}},
    {"FinalLfAddsNoLine", "a\nb\n", {"a", "b"}},
    {"Cr", "a\rb", {"a", "b"}},
    {"CrLfIsOneEnd", "a\r\nb\r\n", {"a", "b"}},
    {"LfCrIsTwoEnds", "a\n\rb", {"a", "", "b"}},
    {"LoneLf", "\n", {""}},
    {"BlankLinesKept", "\n\n x \n", {"", "", " x "}},
    {"NulStays", std::string("a\0b\n\0", 5), {std::string("a\0b", 3), std::string("\0", 1)}},
    // Eight bytes are split at a time; line ends on and across the edges
    // of those words.
    {"LfAtWordEdges", "1234567\n12345678\nx", {"1234567", "12345678", "x"}},
    {"CrLfAcrossAWord", "1234567\r\nabcdefgh\r\n", {"1234567", "abcdefgh"}},
    {"LfCrAcrossAWord", "1234567\n\rx", {"1234567", "", "x"}},
    {"CrOnlyOverWords", "abcdefghij\rklmnopqrstu\r", {"abcdefghij", "klmnopqrstu"}},
    {"ManyEndsInOneWord", "\n\na\r\n\r\n\nbc", {"", "", "a", "", "", "bc"}},
    {"NoEndOverWords", "abcdefghijklmnopq", {"abcdefghijklmnopq"}},
    {"Utf8MarkRemoved", "\xEF\xBB\xBFNAME=x\n", {"NAME=x"}},
    {"Utf8MarkOnlyOnce", "\xEF\xBB\xBF\xEF\xBB\xBFx", {"\xEF\xBB\xBFx"}},
    {"Utf8WithoutMarkUnchanged", "caf\xC3\xA9\n", {"caf\xC3\xA9"}},
    {"Utf16Le",
     std::string("\xFF\xFE"
                 "a\0\r\0\n\0\xE9\0",
                 10),
     {"a", "\xC3\xA9"}},
    {"Utf16Be", std::string("\xFE\xFF\0a\0\n\x20\xAC", 8), {"a", "\xE2\x82\xAC"}},
    {"Utf16SurrogatePair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), {"\xF0\x9F\x98\x80"}},
    {"Utf16LoneHighSurrogate",
     std::string("\xFF\xFE\x3D\xD8"
                 "a\0",
                 6),
     {kReplacement + "a"}},
    {"Utf16LoneLowSurrogate", std::string("\xFE\xFF\xDC\x00\0b", 6), {kReplacement + "b"}},
    {"Utf16HighSurrogateAtEnd",
     std::string("\xFF\xFE"
                 "a\0\x3D\xD8",
                 6),
     {"a" + kReplacement}},
    {"Utf16OddLastByte",
     std::string("\xFF\xFE"
                 "a\0b",
                 5),
     {"a" + kReplacement}},
    {"Utf16NulUnit", std::string("\xFF\xFE\0\0", 4), {std::string("\0", 1)}},
    {"Utf16MarkOnly", "\xFF\xFE", {}},
};

INSTANTIATE_TEST_SUITE_P(Bytes, LineListSplit, ::testing::ValuesIn(kSplitCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(LineList, LineOutOfRangeFails) {
  LineList list = LineList::FromBytes("a\nb\n");
  EXPECT_EQ(list.Line(1), "b");
  EXPECT_THROW(list.Line(2), LineIndexFailure);
  EXPECT_THROW(LineList::FromBytes("").Line(0), LineIndexFailure);
}

TEST(LineList, LoadKeepsTheFirst64KiB) {
  testing::TempDir dir;
  std::string big;
  for (int i = 0; i < 20000; ++i) {
    big += "line " + std::to_string(i) + "\n";
  }
  ASSERT_GT(big.size(), 65536u);
  Outcome<LineList> loaded = LineList::Load(dir.Write("big", big).c_str());
  ASSERT_TRUE(loaded.Ok());
  const LineList& list = *loaded;
  // Whatever stands after byte 65536 is not read, so the last line is cut.
  LineList expected = LineList::FromBytes(big.substr(0, 65536));
  ASSERT_EQ(list.Count(), expected.Count());
  EXPECT_EQ(list.Line(list.Count() - 1), expected.Line(expected.Count() - 1));
  EXPECT_NE(big.substr(65535, 1), "\n");  // the cut falls inside a line

  std::string small = dir.Write("small", big.substr(0, 65536));
  EXPECT_EQ(LineList::Load(small.c_str())->Count(), expected.Count());
}

TEST(LineList, LoadsProcFilesThatReportNoSize) {
  Outcome<LineList> loaded = LineList::Load("/proc/self/status");
  ASSERT_TRUE(loaded.Ok());
  const LineList& list = *loaded;
  ASSERT_GT(list.Count(), 5u);
  EXPECT_TRUE(list.Line(0).starts_with("Name:"));
}

// An OpenFailure that carries the cause's message.
void ExpectOpenFailure(const Outcome<LineList>& loaded, const std::string& message,
                       const std::string& path) {
  ASSERT_FALSE(loaded.Ok()) << path;
  EXPECT_EQ(loaded.Failure().kind, FailureKind::kOpen) << path;
  EXPECT_EQ(loaded.Failure().message, message) << path;
}

TEST(LineList, MissingFileIsOpenFailure) {
  testing::TempDir dir;
  ExpectOpenFailure(LineList::Load(dir.PathOf("missing").c_str()), "File not found", "missing");
}

TEST(LineList, OnlyRegularFilesLoad) {
  // A FIFO without a writer would wait and /dev/zero would never end; both
  // are refused at once, as is a directory.
  testing::TempDir dir;
  std::string fifo = dir.PathOf("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (std::string path : {fifo, dir.Path(), std::string("/dev/zero"), std::string("/dev/null")}) {
    ExpectOpenFailure(LineList::Load(path.c_str()), "Access denied", path);
  }
}

TEST(LineList, ReadErrorBeforeTheFirstByteIsOpenFailure) {
  // /proc/self/mem is a regular file whose first read fails: nothing is
  // mapped at address 0.
  ExpectOpenFailure(LineList::Load("/proc/self/mem"), "Unknown Run-Time error : 005",
                    "/proc/self/mem");
}

}  // namespace
}  // namespace blinkfetch
