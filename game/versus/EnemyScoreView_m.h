#pragma once
// EnemyScoreView_m: the opponent's score on the versus scoreboard. It shows iEnemyScore, takes a
// human opponent's points from the host (NativeAddScore) and plays the computer opponent: every
// check interval it draws whether the computer scored and whether for 2 or 3 points, by the
// stage kind's skill (or the beginner table for a player's first matches). Its presence in the
// scene tells the goal counter that a versus match is on.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hf {
class Text;
}

namespace game {

class GoalInCheck;

class EnemyScoreView_m : public hf::Component {
public:
    static constexpr float kAIStartSeconds = 3.0f;
    static constexpr float kLastCheckLeftTime = 1.1f;  // no further check below this clock
    static constexpr int kLeadForHigherChance = 10;

    // The computer's skill for one check.
    struct Skill {
        int chance;          // percent of checks that score
        int threeThreshold;  // a second draw above it makes a 3-pointer
    };
    // Skill by stage kind and matches played; `lead` is the player's score minus the computer's.
    static Skill SkillFor(int stageKind, int totalMatches, int lead);
    // The check interval of a stage kind; kinds 2 and 4 use `draw` (1: longer, 2: shorter).
    static float CheckInterval(int stageKind, int draw);

    hf::Ref<hf::Text> text;
    hf::Ref<GoalInCheck> _score;
    float AICheckTimer = 0.8f;

    // Host entry point: adds the decimal points of a human opponent; any other text changes
    // nothing, nor does a call once the match's result is shown.
    void NativeAddScore(const std::string& scoreNum);
    // Starts the computer's scoring three seconds from now (once per match).
    void StartAI();

    bool aiRunning() const { return aiStarted_; }
    // Scoring checks made so far this match.
    int checks() const { return checks_; }

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    hf::Sequence startAI();
    hf::Sequence AIScoreCheck();
    void show();
    bool aiStarted_ = false;
    int checks_ = 0;
};

}  // namespace game
