// Saved counters raised by play stay at the 32-bit limit instead of wrapping around.

#include <climits>

#include "game/play/StageFixture.h"

namespace stage_test {

class SaturatingCounters : public StageFixture {};

TEST_F(SaturatingCounters, RetryKeepsTheReviewCountAtTheLimit) {
    store().iReviewCount = INT_MAX;
    startLevel(1);
    openGate();
    runToResult();
    ASSERT_TRUE(h.tap("ResultPanel/FailResult/ContinueObj/CloseButton"));
    h.step(3);
    ASSERT_TRUE(h.tap("ResultPanel/FailResult/RetryObj/RetryButton"));
    EXPECT_EQ(store().iReviewCount, INT_MAX);
}

TEST_F(SaturatingCounters, ACleanBasketKeepsTheCleanShotCountAtTheLimit) {
    store().iToTalCleanShot = INT_MAX;
    startLevel(1);
    openGate();
    goal().AddScore(3);
    EXPECT_EQ(store().iToTalCleanShot, INT_MAX);
}

}  // namespace stage_test
