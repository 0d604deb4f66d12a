/*
 * Supplies the store's current target score as the number for the base class.
 */
#include "game/play/TargetTextScripts.h"

#include "game/state/hDataManager.h"

namespace game {

int TargetTextScripts::shownNumber() {
    return hDataManager::getInstance(scene()).iPurposeScore;
}

}  // namespace game
