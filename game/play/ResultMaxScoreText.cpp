/*
 * Shows the stored best score of the current stage kind. start() and onEnable() both go through
 * refresh(), which reads the store afresh, so the text is only as new as the last time the object
 * was enabled.
 */
#include "game/play/ResultMaxScoreText.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/state/hDataManager.h"

namespace game {

void ResultMaxScoreText::start() {
    refresh();
}

void ResultMaxScoreText::onEnable() {
    refresh();
}

void ResultMaxScoreText::refresh() {
    const hDataManager& store = hDataManager::getInstance(scene());
    std::string shown;
    switch (store.iStageKind) {
        case 1: shown = std::to_string(store.iStageOneMaxScore); break;
        case 2: shown = std::to_string(store.iStageTwoMaxScore); break;
        case 3: shown = std::to_string(store.iStageThreeMaxScore); break;
        case 4: shown = std::to_string(store.iStageFourMaxScore); break;
        case 5: shown = std::to_string(store.iStageFiveMaxScore); break;
        case 6: shown = std::to_string(store.iStageSixMaxScore); break;
        // The fallback is fixed text, not a stored score.
        default: shown = "999"; break;
    }
    if (auto* text = getComponent<hf::Text>()) text->setText(shown);
}

}  // namespace game
