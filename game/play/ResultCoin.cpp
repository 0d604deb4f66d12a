/*
 * Recomputes the coins from the store on each update.
 */
#include "game/play/ResultCoin.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/play/StageRules.h"
#include "game/state/hDataManager.h"

namespace game {

void ResultCoin::update() {
    const hDataManager& store = hDataManager::getInstance(scene());
    // Widened before multiplying, so a large goal count does not overflow int.
    const long long coins = static_cast<long long>(store.iGoalCount) * StageRules::CoinRate(store.iStageKind);
    if (auto* text = getComponent<hf::Text>()) text->setText(std::to_string(coins));
}

}  // namespace game
