// The two tiers of wiring checks: checking builds stop at a missing reference with its place;
// a release build logs each place once and the caller goes on.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Wiring.h"

namespace {

bool touch(const int* panel) {
    return HF_WIRED(panel);
}

}  // namespace

TEST(WiringTest, AWiredReferencePassesWithoutALogLine) {
    int panel = 1;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(touch(&panel));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(WiringTest, AMissingReferenceStopsCheckingBuildsAndIsLoggedOnceInRelease) {
    if constexpr (hf::Wiring::kStops) {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_DEATH(touch(nullptr), "panel is not wired \\(WiringTest.cpp:[0-9]+\\)");
    } else {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(touch(nullptr));
        EXPECT_FALSE(touch(nullptr));
        const std::string log = testing::internal::GetCapturedStderr();
        const std::size_t first = log.find("panel is not wired");
        ASSERT_NE(first, std::string::npos) << log;
        EXPECT_EQ(log.find("panel is not wired", first + 1), std::string::npos) << log;
    }
}
