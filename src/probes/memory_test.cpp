// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "probes/probes.h"
#include "test_support.h"

namespace blinkfetch {
namespace {

// One memory summary per kernel layout, shared with the end-to-end tests and
// the fuzz corpus. current-kernel is a 6.x layout with zswap, where
// KReclaimable stands where older kernels had SReclaimable; older-kernel a
// 4.x layout, where SReclaimable is the 24th line.
const std::string kCurrentKernel = testing::ReadTestData("meminfo/current-kernel");
const std::string kOlderKernel = testing::ReadTestData("meminfo/older-kernel");

// Five fields in kB: total, free, buffers, cached, reclaimable.
std::string Meminfo(const std::string& total, const std::string& free_kb,
                    const std::string& buffers, const std::string& cached,
                    const std::string& reclaimable) {
  return "MemTotal: " + total + " kB\nMemFree: " + free_kb + " kB\nBuffers: " + buffers +
         " kB\nCached: " + cached + " kB\nSReclaimable: " + reclaimable + " kB\n";
}

struct MemoryCase {
  const char* name;
  std::string meminfo;
  std::string expected;
  friend void PrintTo(const MemoryCase& c, std::ostream* os) { *os << c.name; }
};

class FormatMemoryTest : public ::testing::TestWithParam<MemoryCase> {};

TEST_P(FormatMemoryTest, Text) {
  EXPECT_EQ(FormatMemory(LineList::FromBytes(GetParam().meminfo)), GetParam().expected);
}

const MemoryCase kMemoryCases[] = {
    // 24680668 - 24156100 - 21196 - 379236 - 17476 = 106660 kB.
    {"CurrentKernel", kCurrentKernel, "0.10GB / 23.54GB"},
    // 16303428 - 9032532 - 391108 - 3543716 - 263800 = 3072272 kB.
    {"OlderKernel", kOlderKernel, "2.93GB / 15.55GB"},
    {"SixteenGibWithTwelveFree", Meminfo("16777216", "12582912", "0", "0", "0"),
     "4.00GB / 16.00GB"},
    // SwapCached must not stand in for Cached even when it comes first.
    {"SwapCachedBeforeCached",
     "MemTotal: 1048576 kB\nSwapCached: 999 kB\nMemFree: 0 kB\nBuffers: 0 kB\n"
     "Cached: 524288 kB\nSReclaimable: 0 kB\n",
     "0.50GB / 1.00GB"},
    {"FieldsInAnyOrder",
     "SReclaimable: 0 kB\nCached: 0 kB\nBuffers: 0 kB\nMemFree: 0 kB\nMemTotal: 2097152 kB\n",
     "2.00GB / 2.00GB"},
    {"CrLfLines",
     "MemTotal: 1048576 kB\r\nMemFree: 0 kB\r\nBuffers: 0 kB\r\nCached: 0 kB\r\n"
     "SReclaimable: 0 kB\r\n",
     "1.00GB / 1.00GB"},
    // 2.125 GiB is an exact tie in binary and rounds away from zero.
    {"TieRoundsAwayFromZero", Meminfo("2228224", "0", "0", "0", "0"), "2.13GB / 2.13GB"},
    // An lxcfs container: its own total, free and cache, the host's
    // reclaimable slab. Below zero, used is what is not free:
    // 4194304 - 2716972 = 1477332 kB.
    {"CachesBeyondTheTotal", Meminfo("4194304", "2716972", "0", "1009692", "1658088"),
     "1.41GB / 4.00GB"},
    {"NegativeUsed", Meminfo("1048576", "2097152", "0", "0", "0"), "-1.00GB / 1.00GB"},
    {"UsedJustBelowZero", Meminfo("1048576", "1048577", "0", "0", "0"), "-0.00GB / 1.00GB"},
    // The row is cut to 20 bytes by the display buffer, not here.
    {"ThousandsOfGib", Meminfo("1073741824", "0", "0", "0", "0"), "1024.00GB / 1024.00GB"},
    // The subtraction runs in double precision. In single precision these
    // chains end a few kB lower (138752816 kB, 132.324997 GiB, instead of
    // 138752832 kB, 132.325012 GiB), on the other side of the rounding.
    {"SubtractionInDoublePrecision", Meminfo("210476816", "69864110", "937502", "668041", "254339"),
     "132.33GB / 200.73GB"},
    {"SubtractionInDoublePrecisionToo",
     Meminfo("160356453", "21201998", "1813448", "3936580", "722858"), "126.54GB / 152.93GB"},
    // Above 2^24 kB the single-precision total loses the last kibibytes.
    {"SinglePrecisionTotal", Meminfo("16777217", "0", "0", "0", "0"), "16.00GB / 16.00GB"},
    // 16777216 - 15723398 = 1053818 kB is 1.00499 GiB; from the exact total,
    // 1053819 kB, it would be 1.005000 and show as 1.01.
    {"UsedFromTheSinglePrecisionTotal", Meminfo("16777217", "15723398", "0", "0", "0"),
     "1.00GB / 16.00GB"},
    // Only MemTotal and MemFree are in every summary; a missing Buffers,
    // Cached or SReclaimable counts as 0.
    {"OnlyTotalAndFree", "MemTotal: 2097152 kB\nMemFree: 1048576 kB\n", "1.00GB / 2.00GB"},
    {"WithoutBuffers",
     "MemTotal: 2097152 kB\nMemFree: 524288 kB\nCached: 524288 kB\nSReclaimable: 0 kB\n",
     "1.00GB / 2.00GB"},
    {"WithoutSReclaimable",
     "MemTotal: 2097152 kB\nMemFree: 0 kB\nBuffers: 0 kB\nCached: 1048576 kB\n", "1.00GB / 2.00GB"},
    {"WithoutMemFree", "MemTotal: 2097152 kB\nBuffers: 0 kB\nCached: 0 kB\nSReclaimable: 0 kB\n",
     "Unknown"},
    {"WithoutMemTotal", "MemFree: 0 kB\nBuffers: 0 kB\nCached: 0 kB\nSReclaimable: 0 kB\n",
     "Unknown"},
    // Present but malformed is no missing line.
    {"MalformedOptionalField", Meminfo("2097152", "0", "1,024", "0", "0"), "Unknown"},
    {"MalformedValue", Meminfo("1,024", "0", "0", "0", "0"), "Unknown"},
    {"MissingUnit",
     "MemTotal: 1048576\nMemFree: 0 kB\nBuffers: 0 kB\nCached: 0 kB\n"
     "SReclaimable: 0 kB\n",
     "Unknown"},
    {"InfiniteTotal", Meminfo("Inf", "0", "0", "0", "0"), "Unknown"},
    {"NanField", Meminfo("1048576", "nan", "0", "0", "0"), "Unknown"},
    {"TotalBeyondSinglePrecision", Meminfo("1e39", "0", "0", "0", "0"), "Unknown"},
    {"UsedBeyondSinglePrecision", Meminfo("3e38", "-3e38", "0", "0", "0"), "Unknown"},
    {"Empty", "", "Unknown"},
};

INSTANTIATE_TEST_SUITE_P(Layouts, FormatMemoryTest, ::testing::ValuesIn(kMemoryCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ReadMemory, MissingFileIsUnknown) {
  testing::TempDir dir;
  EXPECT_EQ(ReadMemoryFrom(dir.PathOf("meminfo").c_str()), "Unknown");
}

TEST(ReadMemory, ReadsTheFile) {
  testing::TempDir dir;
  std::string path = dir.Write("meminfo", kOlderKernel);
  EXPECT_EQ(ReadMemoryFrom(path.c_str()), "2.93GB / 15.55GB");
}

}  // namespace
}  // namespace blinkfetch
