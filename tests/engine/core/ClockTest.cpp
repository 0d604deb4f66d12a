// Local times: comparisons and additions across month and year ends.

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"

// Checks calendar arithmetic on local times, leap days included, and the bounds of random integer
// draws.
TEST(ClockTest, AddsAcrossMonthAndYearEnds) {
    hf::LocalTime t{2026, 12, 31, 23, 45, 0};
    // 23:45 plus 30 minutes crosses the day, month and year at once.
    hf::LocalTime later = t.plusSeconds(30 * 60);
    EXPECT_EQ(later.toString(), "2027-01-01 00:15:00");
    EXPECT_LT(t, later);
    EXPECT_EQ((hf::LocalTime{2028, 2, 28, 12, 0, 0}.plusSeconds(86400).toString()), "2028-02-29 12:00:00");
    EXPECT_FALSE((hf::LocalTime{2027, 2, 29, 0, 0, 0}.valid()));
    EXPECT_TRUE((hf::LocalTime{2028, 2, 29, 0, 0, 0}.valid()));
}

TEST(RandomTest, RangesIncludeBothEndsAndQueuedDrawsComeFirst) {
    hf::Random r(7);
    bool sawLo = false, sawHi = false;
    // Over 2000 draws from ten values, missing either end by chance is practically impossible.
    for (int i = 0; i < 2000; ++i) {
        int v = r.range(1, 10);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 10);
        sawLo |= v == 1;
        sawHi |= v == 10;
    }
    EXPECT_TRUE(sawLo && sawHi);
    // Queued values are used up in order, one per call to range().
    r.queueDraws({3, 99});
    EXPECT_EQ(r.range(1, 10), 3);
    EXPECT_EQ(r.range(1, 10), 10);  // clamped into the range asked
}
