/*
 * Supplies the store's iStageLevel as the number the base class shows.
 */
#include "game/play/ScoreboardLvText.h"

#include "game/state/hDataManager.h"

namespace game {

int ScoreboardLvText::shownNumber() {
    return hDataManager::getInstance(scene()).iStageLevel;
}

}  // namespace game
