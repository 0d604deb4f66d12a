// The challenge's fixed numbers: the level table, the rim speed ceiling, continue prices, coin
// rates, pay-outs and the result popup's next-target rule.

#include <gtest/gtest.h>

#include "game/play/StageRules.h"

using game::StageRules;

// Compares the static functions of StageRules with literal numbers; no scene, store or harness is
// involved. Where a rule builds on its last result, as the targets and the rim speed do, the test
// feeds each result into the next call, the way a run of levels would.
TEST(StageRulesTest, LevelTableToLevelEight) {
    struct Row {
        int level, target;
        float seconds;
    };
    const Row rows[] = {{1, 30, 40},  {2, 65, 35},  {3, 120, 30}, {4, 160, 25},
                        {5, 220, 20}, {6, 280, 20}, {7, 340, 20}, {8, 400, 20}};
    int previous = 0;
    for (const Row& r : rows) {
        EXPECT_EQ(StageRules::PurposeScore(r.level), r.target) << r.level;
        // Levels 7 and 8 add 60 to the target passed in: 280 + 60 = 340, then 340 + 60 = 400. The
        // call after the loop passes 350 instead of the table's 340 and gets 410.
        EXPECT_EQ(StageRules::NextPurposeScore(r.level, previous), r.target) << r.level;
        EXPECT_FLOAT_EQ(StageRules::LeftTime(r.level), r.seconds) << r.level;
        previous = r.target;
    }
    // From level 7 on the next target follows the previous one.
    EXPECT_EQ(StageRules::NextPurposeScore(8, 350), 410);
}

TEST(StageRulesTest, RimSpeedReachesTheCeilingAtTheTwentyFourthLevelUpAndStays) {
    float speed = StageRules::kFirstRimSpeed;
    for (int levelUp = 1; levelUp <= 23; ++levelUp) {
        speed = StageRules::NextRimSpeed(speed);
        EXPECT_LT(speed, 0.8f) << levelUp;
    }
    speed = StageRules::NextRimSpeed(speed);
    EXPECT_FLOAT_EQ(speed, 0.8f);
    EXPECT_FLOAT_EQ(StageRules::NextRimSpeed(speed), 0.8f);
    // A speed already above the ceiling is brought down to it, not kept.
    EXPECT_FLOAT_EQ(StageRules::NextRimSpeed(0.9f), 0.8f);
}

TEST(StageRulesTest, ContinuePricesAndCoinRates) {
    // Pairs of argument and price. From 1 to 4 the price is 200 x n + 200, then it stays at 1000.
    const int prices[][2] = {{0, 0}, {1, 400}, {2, 600}, {3, 800}, {4, 1000}, {9, 1000}};
    for (const auto& p : prices) EXPECT_EQ(StageRules::ContinuePrice(p[0]), p[1]) << p[0];
    // The shown price for 0 is the price of 1, although ContinuePrice(0) itself is 0.
    EXPECT_EQ(StageRules::ShownContinuePrice(0), 400);
    // Indexed by stage kind; 0 and 7 lie outside the kinds 1 to 6 and earn nothing.
    const int rates[] = {0, 2, 3, 4, 5, 7, 10, 0};
    for (int kind = 0; kind <= 7; ++kind) EXPECT_EQ(StageRules::CoinRate(kind), rates[kind]) << kind;
}

TEST(StageRulesTest, PayOutAndBonusAreTruncatedProducts) {
    // The last argument is the stage kind, and kind 5 has the coin rate 7: 1.07 x 15 x 7 = 112.35,
    // cut to 112.
    EXPECT_EQ(StageRules::PayOutCoins(StageRules::BonusPercent(2), 15, 5), 112);  // 1.07 x 15 x 7
    EXPECT_EQ(StageRules::BonusCoins(2, 15, 5), 7);                               // 0.07 x 15 x 7
    // A product that is a whole number on paper must not drop to 41 through float rounding before
    // the cut.
    EXPECT_EQ(StageRules::PayOutCoins(StageRules::BonusPercent(1), 20, 1), 42);   // 1.05 x 20 x 2, exactly
    EXPECT_EQ(StageRules::PayOutCoins(StageRules::BonusPercent(0), 10, 6), 100);
    EXPECT_EQ(StageRules::PayOutCoins(StageRules::BonusPercent(6), 10, 6), 0);  // unknown level: multiplier 0
    EXPECT_EQ(StageRules::PayOutCoins(1.0f, 10, 0), 0);                         // unknown kind pays nothing
    EXPECT_EQ(StageRules::BonusCoins(7, 10, 1), 0);
}

TEST(StageRulesTest, NextTargetShownAfterATimeOut) {
    // Failing level 7 and clearing level 6 both show 340, the target of level 7, because a failed
    // level is played again and a cleared one leads to the next.
    EXPECT_EQ(StageRules::NextTargetShown(7, false), 340);  // failed: 60 x 7 - 80
    EXPECT_EQ(StageRules::NextTargetShown(6, true), 340);   // cleared: 60 x 6 - 20
    EXPECT_EQ(StageRules::NextTargetShown(1, false), 30);
    EXPECT_EQ(StageRules::NextTargetShown(1, true), 65);
    EXPECT_EQ(StageRules::NextTargetShown(9, true), 60 * 9 - 20);
}
