// SPDX-License-Identifier: MIT
#include "probes/line_list.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "common/failures.h"
#include "plain_split.h"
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

// The lines as the table has them, and as the plain byte-by-byte reading
// of the decoded text has them.
TEST_P(LineListSplit, Lines) {
  LineList list = LineList::FromBytes(GetParam().bytes);
  EXPECT_EQ(Lines(list), GetParam().lines);
  std::vector<std::string_view> plain = testing::PlainSplit(list.Text());
  EXPECT_EQ(Lines(list), Strings(plain.begin(), plain.end()));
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
    // The last code point of each UTF-8 length, and the first of the next.
    {"Utf16Boundaries",
     std::string("\xFE\xFF\x00\x7F\x00\x80\x07\xFF\x08\x00\xFF\xFF\x00\n", 14),
     {"\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"}},
    // D83C DFFF is U+1F3FF, the last low surrogate paired, not two
    // replacement characters; D83C DC00 is the first.
    {"Utf16LastLowSurrogatePaired",
     std::string("\xFE\xFF\xD8\x3C\xDF\xFF", 6),
     {"\xF0\x9F\x8F\xBF"}},
    {"Utf16FirstLowSurrogatePaired",
     std::string("\xFF\xFE\x3C\xD8\x00\xDC", 6),
     {"\xF0\x9F\x80\x80"}},
    {"Utf16HighSurrogateThenOddByte",
     std::string("\xFF\xFE\x3C\xD8x", 5),
     {kReplacement + kReplacement}},
    // A byte whose low seven bits are LF or CR is no line end: 0x8A in
    // "Ê" (C3 8A) and "ъ" (D1 8A), 0x8D in "э" (D1 8D), inside full words.
    {"HighBitLfInAWord",
     "PRETTY_NAME=\"\xD0\x9E\xD0\xB1\xD1\x8A\xD0\xB5\xD0\xBA\xD1\x82 Linux \xC3\x8A edition\"\n",
     {"PRETTY_NAME=\"\xD0\x9E\xD0\xB1\xD1\x8A\xD0\xB5\xD0\xBA\xD1\x82 Linux \xC3\x8A edition\""}},
    {"HighBitCrInAWordOfACrFile",
     "abc\xD1\x8D\xC3\x8A\xD1\x8Dxyz\r\nq\r\n",
     {"abc\xD1\x8D\xC3\x8A\xD1\x8Dxyz", "q"}},
    // An LF file whose first CR comes after the middle is still read for
    // its CRs.
    {"FirstCrAfterTheMiddle",
     "aaaaaaa\nbbbbbbb\nccccccc\nddddddd\r\neeee\n",
     {"aaaaaaa", "bbbbbbb", "ccccccc", "ddddddd", "eeee"}},
    {"OnlyCrAtTheVeryEnd",
     std::string(40, 'a') + "\n" + std::string(20, 'b') + "\r",
     {std::string(40, 'a'), std::string(20, 'b')}},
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

// A load failure that carries the cause's message.
void ExpectLoadFailure(const Outcome<LineList>& loaded, const std::string& message,
                       const std::string& path) {
  ASSERT_FALSE(loaded.Ok()) << path;
  EXPECT_EQ(loaded.Cause().kind, FailureKind::kFileLoad) << path;
  EXPECT_EQ(loaded.Cause().message, message) << path;
}

TEST(LineList, MissingFileIsALoadFailure) {
  testing::TempDir dir;
  ExpectLoadFailure(LineList::Load(dir.PathOf("missing").c_str()), "File not found", "missing");
}

TEST(LineList, OnlyRegularFilesLoad) {
  // A FIFO without a writer would wait and /dev/zero would never end; both
  // are refused at once, as is a directory.
  testing::TempDir dir;
  std::string fifo = dir.PathOf("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (std::string path : {fifo, dir.Path(), std::string("/dev/zero"), std::string("/dev/null")}) {
    ExpectLoadFailure(LineList::Load(path.c_str()), "Access denied", path);
  }
}

TEST(LineList, ReadErrorBeforeTheFirstByteIsALoadFailure) {
  testing::TempDir dir;
  std::string path = dir.Write("os-release", "PRETTY_NAME=\"x\"\n");
  testing::FailingReads failing(path, EIO);
  ExpectLoadFailure(LineList::Load(path.c_str()), "Unknown Run-Time error : 005", path);
}

// The masks mark a byte as a line end exactly when it is CR or LF, and the
// test that lets a word skip them says yes exactly when a byte is below
// 0x0E, whatever the other bytes of the word: every byte value at every
// place, among fillers that are line ends, that are below 0x0E (which makes
// the bytes above them borrow), and that are not.
TEST(LineEndBits, MarksExactlyTheLineEnds) {
  for (unsigned filler : {0x00U, 0x0AU, 0x0DU, 0x0EU, 0x0FU, 0x41U, 0x8DU, 0xFFU}) {
    for (unsigned place = 0; place < 8; ++place) {
      for (unsigned byte = 0; byte < 256; ++byte) {
        std::uint64_t word = 0;
        std::uint64_t ends = 0;
        bool below_cr = false;
        for (unsigned at = 0; at < 8; ++at) {
          unsigned value = at == place ? byte : filler;
          word |= std::uint64_t{value} << (8 * at);
          if (value == '\n' || value == '\r') {
            ends |= std::uint64_t{0x80} << (8 * at);
          }
          below_cr = below_cr || value <= '\r';
        }
        ASSERT_EQ(LineEndBits(word), ends) << std::hex << word;
        ASSERT_EQ(HoldsByteUpToCr(word), below_cr) << std::hex << word;
      }
    }
  }
}

// The decoder reads no byte beyond its input: here the input ends where an
// unreadable page begins, so a read past it ends the test with a crash.
TEST(DecodeUtf16, ReadsNothingPastTheEnd) {
  long page_size = ::sysconf(_SC_PAGESIZE);
  ASSERT_GT(page_size, 0);
  auto page = static_cast<std::size_t>(page_size);
  void* mapped =
      ::mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mapped, MAP_FAILED);
  char* guard = static_cast<char*>(mapped) + page;
  ASSERT_EQ(::mprotect(guard, page, PROT_NONE), 0);
  const std::pair<std::string, std::string> cases[] = {
      {std::string("\x3C\xD8x", 3), kReplacement + kReplacement},  // high surrogate, odd byte
      {std::string("\x3C\xD8", 2), kReplacement},
      {std::string("a", 1), kReplacement},
      {std::string("a\0b", 3), "a" + kReplacement},
  };
  for (const auto& [units, expected] : cases) {
    char* start = guard - units.size();
    std::copy(units.begin(), units.end(), start);
    char out[16];
    char* end = DecodeUtf16({start, units.size()}, false, out);
    EXPECT_EQ(std::string(out, end), expected) << ::testing::PrintToString(units);
  }
  ::munmap(mapped, 2 * page);
}

}  // namespace
}  // namespace blinkfetch
