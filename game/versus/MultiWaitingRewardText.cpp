/*
 * Writes the stage kind's prize from the shared store into the label whenever TextSet is called.
 */
#include "game/versus/MultiWaitingRewardText.h"

#include "engine/ui/Text.h"
#include "game/state/hDataManager.h"
#include "game/versus/VersusTable.h"

namespace game {

void MultiWaitingRewardText::awake() {
    if (!text) text = getComponent<hf::Text>();
}

void MultiWaitingRewardText::TextSet() {
    // Looked up here as well, so the call also works before awake has run.
    if (!text) text = getComponent<hf::Text>();
    const hDataManager& s = hDataManager::getInstance(scene());
    const std::string prize = VersusTable::PrizeText(s.iStageKind, s.bIsEventTime);
    if (!prize.empty() && text) text->setText(prize);
}

}  // namespace game
