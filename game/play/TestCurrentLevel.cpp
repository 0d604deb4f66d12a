/*
 * Writes the store's level into the text on its own object once; later level changes do not reach
 * it.
 */
#include "game/play/TestCurrentLevel.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/state/hDataManager.h"

namespace game {

void TestCurrentLevel::start() {
    if (auto* text = getComponent<hf::Text>())
        text->setText("StageLevel : " + std::to_string(hDataManager::getInstance(scene()).iStageLevel));
}

}  // namespace game
