#include "game/play/ResultNextLevel.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/play/StageRules.h"
#include "game/state/hDataManager.h"

namespace game {

namespace {

// The level counts as timed out at or below this many seconds left.
constexpr float kTimedOutSeconds = 0.01f;

}  // namespace

void ResultNextLevel::onEnable() {
    const hDataManager& store = hDataManager::getInstance(scene());
    if (store.fLeftTime > kTimedOutSeconds) return;
    const bool cleared = StageRules::GoalScore(scene()) >= store.iPurposeScore;
    if (auto* text = getComponent<hf::Text>())
        text->setText(std::to_string(StageRules::NextTargetShown(store.iStageLevel, cleared)));
}

}  // namespace game
