#include "game/versus/EnemyScoreView_m.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Wiring.h"
#include "engine/ui/Text.h"
#include "game/play/GoalInCheck.h"
#include "game/state/hDataManager.h"
#include "game/versus/MultiManager.h"

namespace game {

namespace {

struct KindSkill {
    float longInterval, shortInterval;  // equal unless the kind draws between two
    int chance, leadChance, threeThreshold;
};
// Stage kinds 1 to 6, then any other kind.
constexpr KindSkill kSkills[7] = {
    {0.8f, 0.8f, 50, 50, 80}, {0.8f, 0.7f, 50, 50, 70}, {0.7f, 0.7f, 60, 60, 60}, {0.7f, 0.6f, 60, 65, 50},
    {0.6f, 0.6f, 60, 70, 40}, {0.5f, 0.5f, 65, 85, 40}, {0.8f, 0.8f, 50, 50, 90},
};
constexpr int kBeginnerMatches = 3;  // up to this many matches played, the beginner table
constexpr int kBeginnerChance = 40, kBeginnerThreshold = 90;

const KindSkill& skillOf(int kind) {
    return kSkills[kind >= 1 && kind <= 6 ? kind - 1 : 6];
}

}  // namespace

EnemyScoreView_m::Skill EnemyScoreView_m::SkillFor(int stageKind, int totalMatches, int lead) {
    if (totalMatches <= kBeginnerMatches) return {kBeginnerChance, kBeginnerThreshold};
    const KindSkill& k = skillOf(stageKind);
    const bool leadRule = stageKind >= 4 && stageKind <= 6 && lead >= kLeadForHigherChance;
    return {leadRule ? k.leadChance : k.chance, k.threeThreshold};
}

float EnemyScoreView_m::CheckInterval(int stageKind, int draw) {
    const KindSkill& k = skillOf(stageKind);
    return draw == 2 ? k.shortInterval : k.longInterval;
}

void EnemyScoreView_m::awake() {
    if (!text) text = getComponent<hf::Text>();
    if (!_score) _score = scene().findObjectOfType<GoalInCheck>(true);
}

void EnemyScoreView_m::start() {
    hDataManager& s = hDataManager::getInstance(scene());
    if (!_score) _score = scene().findObjectOfType<GoalInCheck>(true);
    show();
    const int kind = s.iStageKind;
    const int draw = kind == 2 || kind == 4 ? engine().random().range(1, 2) : 1;
    AICheckTimer = CheckInterval(kind, draw);
    if (s.bIsAI) StartAI();
}

void EnemyScoreView_m::update() {
    show();
}

void EnemyScoreView_m::show() {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", hDataManager::getInstance(scene()).iEnemyScore);
    if (HF_WIRED(text)) text->setText(digits);
}

void EnemyScoreView_m::NativeAddScore(const std::string& scoreNum) {
    std::optional<int> points = hf::NumberText::parseInt(scoreNum);
    if (!points) {
        hf::Log::warn("host", "NativeAddScore: points are not a decimal; score unchanged");
        return;
    }
    // Once the result is shown the match is over: a late basket must not change the scores the
    // screen shows and the coins settle on.
    if (const MultiManager* manager = scene().findObjectOfType<MultiManager>(); manager && manager->resultShown()) {
        hf::Log::info("versus", "NativeAddScore after the result was shown; ignored");
        return;
    }
    hDataManager& s = hDataManager::getInstance(scene());
    s.iEnemyScore = hDataManager::addClamped(s.iEnemyScore, *points);
    show();
}

void EnemyScoreView_m::StartAI() {
    // One chain of checks per match, whether the scene or the opponent's leaving starts it.
    if (aiStarted_) return;
    aiStarted_ = true;
    startSequence(startAI());
}

hf::Sequence EnemyScoreView_m::startAI() {
    co_await hf::waitSeconds(kAIStartSeconds);
    if (hDataManager::getInstance(scene()).bIsAI) co_await AIScoreCheck();
}

hf::Sequence EnemyScoreView_m::AIScoreCheck() {
    for (;;) {
        co_await hf::waitSeconds(AICheckTimer);
        hDataManager& s = hDataManager::getInstance(scene());
        // A chain started late (the opponent left during the time-out banner) never scores
        // after the clock has run out.
        if (s.fLeftTime <= 0) co_return;
        ++checks_;
        const int playerScore = _score ? _score->Score : 0;
        const Skill skill = SkillFor(s.iStageKind, s.iMultiTotalCount,
                                     hDataManager::addClamped(playerScore, -static_cast<long long>(s.iEnemyScore)));
        hf::Random& random = engine().random();
        if (random.range(1, 100) <= skill.chance)
            s.iEnemyScore =
                hDataManager::addClamped(s.iEnemyScore, random.range(1, 100) <= skill.threeThreshold ? 2 : 3);
        if (s.fLeftTime < kLastCheckLeftTime) co_return;
    }
}

}  // namespace game
