/*
 * Gives the smallest possible versus replies: one drops the pending restart flag, the other hides
 * the panel it is given.
 */
#include "game/menu/MenuStandIns.h"

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "game/state/hDataManager.h"

namespace game {

void MenuStandIns::MultiRestartCheck(hf::Scene& scene) {
    hDataManager::getInstance(scene).bMultiReStart = false;
}

void MenuStandIns::MultiCancelBt(hf::GameObject& waitingPanel) {
    waitingPanel.setActive(false);
}

}  // namespace game
