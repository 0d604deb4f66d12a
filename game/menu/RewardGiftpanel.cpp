/*
 * Writes the announced diamond count into the panel's text on every enable, so a reopened panel
 * shows the current number.
 */
#include "game/menu/RewardGiftpanel.h"

#include <string>

#include "engine/core/Wiring.h"
#include "engine/ui/Text.h"
#include "game/state/hDataManager.h"

namespace game {

void RewardGiftpanel::onEnable() {
    if (HF_WIRED(RewardDiaText))
        RewardDiaText->setText(std::to_string(hDataManager::getInstance(scene()).iUUIDRewardDiaNum));
}

}  // namespace game
