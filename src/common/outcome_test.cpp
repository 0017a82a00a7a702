// SPDX-License-Identifier: MIT
#include "common/outcome.h"

#include <gtest/gtest.h>

#include <string>

namespace blinkfetch {
namespace {

const Fault kMissing{FailureKind::kFileAccess, "File not found"};

TEST(Outcome, HoldsAValueOrItsCause) {
  Outcome<std::string> value(std::string("box"));
  ASSERT_TRUE(value.Ok());
  EXPECT_EQ(*value, "box");
  EXPECT_EQ(value->size(), 3u);
  Outcome<std::string> failed(kMissing);
  ASSERT_FALSE(failed.Ok());
  EXPECT_EQ(failed.Cause().message, "File not found");
  EXPECT_TRUE(Outcome<void>().Ok());
  EXPECT_EQ(Outcome<void>(kMissing).Cause().kind, FailureKind::kFileAccess);
}

// Taking the value of a failure is a fault of the caller; checked builds
// (debug, sanitizers, fuzzing) stop there instead of reading nothing.
TEST(OutcomeDeathTest, CheckedBuildsStopOnTheWrongSide) {
#if defined(BLINKFETCH_CHECKED)
  Outcome<std::string> failed(kMissing);
  EXPECT_DEATH((void)*failed, "check failed: Ok\\(\\)");
  EXPECT_DEATH((void)failed->size(), "check failed: Ok\\(\\)");
  Outcome<std::string> value(std::string("box"));
  EXPECT_DEATH((void)value.Cause(), "check failed: !Ok\\(\\)");
  EXPECT_DEATH((void)Outcome<void>().Cause(), "check failed: !Ok\\(\\)");
#else
  GTEST_SKIP() << "a release build does not check";
#endif
}

}  // namespace
}  // namespace blinkfetch
