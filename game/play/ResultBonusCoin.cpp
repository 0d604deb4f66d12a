/*
 * Works the bonus out again from the store on each update, so the text follows a goal count that
 * changes while it is showing.
 */
#include "game/play/ResultBonusCoin.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/play/StageRules.h"
#include "game/state/hDataManager.h"

namespace game {

void ResultBonusCoin::update() {
    const hDataManager& store = hDataManager::getInstance(scene());
    const int bonus = StageRules::BonusCoins(store.iBonusCoinUP, store.iGoalCount, store.iStageKind);
    if (auto* text = getComponent<hf::Text>()) text->setText("+ " + std::to_string(bonus));
}

}  // namespace game
