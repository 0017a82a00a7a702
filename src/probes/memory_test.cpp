#include <gtest/gtest.h>

#include <string>

#include "probes/probes.h"
#include "test_support.h"

namespace blinkfetch {
namespace {

// A current kernel's layout (6.x with zswap): KReclaimable stands where
// older kernels had SReclaimable.
const char kCurrentKernel[] =
    "MemTotal:       24680668 kB\n"
    "MemFree:        24156100 kB\n"
    "MemAvailable:   24348508 kB\n"
    "Buffers:           21196 kB\n"
    "Cached:           379236 kB\n"
    "SwapCached:            0 kB\n"
    "Active:           147064 kB\n"
    "Inactive:         241352 kB\n"
    "Active(anon):          8 kB\n"
    "Inactive(anon):     1604 kB\n"
    "Active(file):     147056 kB\n"
    "Inactive(file):   239748 kB\n"
    "Unevictable:       16704 kB\n"
    "Mlocked:           13104 kB\n"
    "SwapTotal:             0 kB\n"
    "SwapFree:              0 kB\n"
    "Zswap:                 0 kB\n"
    "Zswapped:              0 kB\n"
    "Dirty:            138752 kB\n"
    "Writeback:             0 kB\n"
    "AnonPages:          4768 kB\n"
    "Mapped:            14016 kB\n"
    "Shmem:             13600 kB\n"
    "KReclaimable:      17476 kB\n"
    "Slab:              52664 kB\n"
    "SReclaimable:      17476 kB\n"
    "SUnreclaim:        35188 kB\n";

// A 4.x layout, where SReclaimable is the 24th line.
const char kOlderKernel[] =
    "MemTotal:       16303428 kB\n"
    "MemFree:         9032532 kB\n"
    "MemAvailable:   12874396 kB\n"
    "Buffers:          391108 kB\n"
    "Cached:          3543716 kB\n"
    "SwapCached:            0 kB\n"
    "Active:          4313640 kB\n"
    "Inactive:        2282552 kB\n"
    "Active(anon):    2664532 kB\n"
    "Inactive(anon):   301532 kB\n"
    "Active(file):    1649108 kB\n"
    "Inactive(file):  1981020 kB\n"
    "Unevictable:          32 kB\n"
    "Mlocked:              32 kB\n"
    "SwapTotal:       2097148 kB\n"
    "SwapFree:        2097148 kB\n"
    "Dirty:               228 kB\n"
    "Writeback:             0 kB\n"
    "AnonPages:       2661436 kB\n"
    "Mapped:           782228 kB\n"
    "Shmem:            304696 kB\n"
    "Slab:             362176 kB\n"
    "SReclaimable:     263800 kB\n"
    "SUnreclaim:        98376 kB\n";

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
    {"NegativeUsed", Meminfo("1048576", "2097152", "0", "0", "0"), "-1.00GB / 1.00GB"},
    {"UsedJustBelowZero", Meminfo("1048576", "1048577", "0", "0", "0"), "-0.00GB / 1.00GB"},
    // The row is cut to 20 bytes by the display buffer, not here.
    {"ThousandsOfGib", Meminfo("1073741824", "0", "0", "0", "0"), "1024.00GB / 1024.00GB"},
    // Above 2^24 kB the single-precision total loses the last kibibytes.
    {"SinglePrecisionTotal", Meminfo("16777217", "0", "0", "0", "0"), "16.00GB / 16.00GB"},
    {"MissingKey", "MemTotal: 1 kB\nMemFree: 0 kB\nBuffers: 0 kB\nCached: 0 kB\n", "Unknown"},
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

TEST(ReadMemory, ThisMachinesSummaryParses) { EXPECT_NE(ReadMemory(), "Unknown"); }

}  // namespace
}  // namespace blinkfetch
