/*
 * Writes the store's iStageLevel into its own object's Text once, at awake; later changes are not
 * followed.
 */
#include "game/play/ResultSuccessTopText.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/state/hDataManager.h"

namespace game {

void ResultSuccessTopText::awake() {
    if (auto* text = getComponent<hf::Text>())
        text->setText(std::to_string(hDataManager::getInstance(scene()).iStageLevel));
}

}  // namespace game
