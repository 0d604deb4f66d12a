#pragma once
// StageRules: the fixed numbers of a challenge: the level table, the continue prices, the coin
// rate per basket by stage kind and the coin-bonus multiplier, plus the running score of a level
// (the goal counter's Score). Shared by the stage play controller and the result texts.

namespace hf {
class Scene;
}

namespace game {

class StageRules {
public:
    // Level 1 of every challenge.
    static constexpr int kFirstLevel = 1;
    static constexpr int kFirstPurposeScore = 30;
    static constexpr float kFirstLeftTime = 40.0f;
    static constexpr float kFirstRimSpeed = 0.4f;

    // Rim speed: multiplied by this at each level-up, never above the ceiling.
    static constexpr float kRimSpeedStep = 1.03f;
    static constexpr float kRimSpeedMax = 0.8f;

    // Seconds given by a continue.
    static constexpr float kContinueSeconds = 11.0f;

    // Target score `iPurposeScore` of level L (1-6 from the table, then +60 a level); 0 below 1.
    static int PurposeScore(int level);
    // The target of the level after a level-up to `newLevel`: the table up to level 6, then
    // the previous target plus 60.
    static int NextPurposeScore(int newLevel, int previousPurposeScore);
    // Time `fLeftTime` of level L in seconds (20 from level 5 on); 0 below 1.
    static float LeftTime(int level);
    // The rim speed of the next level.
    static float NextRimSpeed(float rimSpeed);
    // Continue price in diamonds by `diaContinueCount`: 1 -> 400, 2 -> 600, 3 -> 800, 4+ -> 1000;
    // 0 for counts below 1 (nothing to pay, nothing happens).
    static int ContinuePrice(int diaContinueCount);
    // The price the continue offer shows: as ContinuePrice, but 400 also for a count of 0.
    static int ShownContinuePrice(int diaContinueCount);
    // Coins per basket by stage kind 1-6 (2, 3, 4, 5, 7, 10); 0 for any other kind.
    static int CoinRate(int stageKind);
    // Coin multiplier `BonusPercent` by `iBonusCoinUP` 0-5 (1.0 ... 1.15); 0 for any other level.
    static float BonusPercent(int bonusCoinUp);
    // The coins a challenge pays: trunc(bonusPercent x goalCount x rate of the stage kind),
    // worked in whole hundredths so that 1.05 x 40 is 42, not 41.99.
    static int PayOutCoins(float bonusPercent, int goalCount, int stageKind);
    // The bonus part alone, as the result popup shows it: trunc(share x goalCount x rate), the
    // share by iBonusCoinUp 0-5 being 0, 0.05, 0.07, 0.1, 0.13, 0.15 (0 for other levels).
    static int BonusCoins(int bonusCoinUp, int goalCount, int stageKind);
    // The target the result popup names after a time-out: the current level's when it failed,
    // the next level's when it was cleared.
    static int NextTargetShown(int level, bool cleared);

    // The level's running score: the scene's goal counter's Score; the carried score
    // `iSaveScore` while the scene has no goal counter.
    static int GoalScore(hf::Scene& scene);
};

}  // namespace game
