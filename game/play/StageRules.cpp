/*
 * Turns a level, stage kind, upgrade level or continue count into the numbers of a challenge.
 * Apart from GoalScore, which reads the scene, the functions depend only on their arguments and
 * the tables above them, and out-of-range input is answered before a table is indexed.
 */
#include "game/play/StageRules.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Scene.h"
#include "game/play/GoalInCheck.h"
#include "game/state/hDataManager.h"

namespace game {

namespace {

// Level table: target score and seconds of levels 1 to 6; later levels add 60 and keep 20 s.
constexpr int kPurposeScore[6] = {30, 65, 120, 160, 220, 280};
constexpr float kLeftTime[6] = {40, 35, 30, 25, 20, 20};
constexpr int kPurposeScoreStep = 60;

// Continue price in diamonds for diaContinueCount 1, 2, 3 and 4 or more.
constexpr int kContinuePrice[4] = {400, 600, 800, 1000};

// Coins per basket by stage kind 1 to 6.
constexpr int kCoinRate[6] = {2, 3, 4, 5, 7, 10};

// Coin multiplier by coin-bonus upgrade level 0 to 5, in hundredths (1.0, 1.05, ... 1.15); the
// bonus share the result popup shows is the same less 100.
constexpr int kBonusHundredths[6] = {100, 105, 107, 110, 113, 115};

}  // namespace

int StageRules::PurposeScore(int level) {
    if (level < 1) return 0;
    if (level <= 6) return kPurposeScore[level - 1];
    // Level 8, for example, is 280 + 60 x 2 = 400.
    return kPurposeScore[5] + kPurposeScoreStep * (level - 6);
}

// Past level 6 the result builds on the target passed in, not on the table, so the caller has to
// hand over the target of the level just finished.
int StageRules::NextPurposeScore(int newLevel, int previousPurposeScore) {
    if (newLevel <= 6) return PurposeScore(newLevel);
    return previousPurposeScore + kPurposeScoreStep;
}

float StageRules::LeftTime(int level) {
    if (level < 1) return 0;
    // Level 9 is held to 6 and reads index 5, which is 20 seconds.
    return kLeftTime[std::min(level, 6) - 1];
}

float StageRules::NextRimSpeed(float rimSpeed) {
    if (rimSpeed >= kRimSpeedMax) return kRimSpeedMax;
    // From 0.4 the next speed is 0.412; from 0.79 the product 0.8137 is cut to 0.8.
    return std::min(kRimSpeedMax, rimSpeed * kRimSpeedStep);
}

int StageRules::ContinuePrice(int diaContinueCount) {
    if (diaContinueCount < 1) return 0;
    return kContinuePrice[std::min(diaContinueCount, 4) - 1];
}

int StageRules::ShownContinuePrice(int diaContinueCount) {
    return ContinuePrice(std::max(diaContinueCount, 1));
}

int StageRules::CoinRate(int stageKind) {
    return stageKind >= 1 && stageKind <= 6 ? kCoinRate[stageKind - 1] : 0;
}

float StageRules::BonusPercent(int bonusCoinUp) {
    return bonusCoinUp >= 0 && bonusCoinUp <= 5 ? static_cast<float>(kBonusHundredths[bonusCoinUp]) / 100.0f : 0.0f;
}

// Rounding to hundredths first removes the float's error: 1.05 becomes exactly 105, and 20 baskets
// at stage kind 1 pay 105 x 20 x 2 / 100 = 42. The product is 64-bit and clamped before it is
// narrowed to int.
int StageRules::PayOutCoins(float bonusPercent, int goalCount, int stageKind) {
    const long long hundredths = std::llround(static_cast<double>(bonusPercent) * 100.0);
    const long long coins = hundredths * goalCount * CoinRate(stageKind) / 100;
    return static_cast<int>(std::clamp<long long>(coins, INT_MIN, INT_MAX));
}

int StageRules::BonusCoins(int bonusCoinUp, int goalCount, int stageKind) {
    if (bonusCoinUp < 0 || bonusCoinUp > 5) return 0;
    // The share is the multiplier less 100, so upgrade level 1 with 20 baskets at stage kind 1
    // gives 5 x 20 x 2 / 100 = 2, the part of PayOutCoins' 42 above the plain 40.
    const long long coins =
        static_cast<long long>(kBonusHundredths[bonusCoinUp] - 100) * goalCount * CoinRate(stageKind) / 100;
    return static_cast<int>(std::clamp<long long>(coins, INT_MIN, INT_MAX));
}

int StageRules::NextTargetShown(int level, bool cleared) {
    return PurposeScore(cleared ? level + 1 : level);
}

int StageRules::GoalScore(hf::Scene& scene) {
    if (const GoalInCheck* counter = scene.findObjectOfType<GoalInCheck>(true)) return counter->Score;
    return hDataManager::getInstance(scene).iSaveScore;
}

}  // namespace game
