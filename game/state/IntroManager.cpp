#include "game/state/IntroManager.h"

#include "engine/core/Engine.h"
#include "game/state/SCENENUM.h"
#include "game/state/hDataManager.h"

namespace game {

void IntroManager::awake() {
    hDataManager::getInstance(scene()).LoadData();
}

void IntroManager::start() {
    startSequence(openNextScene());
}

hf::Sequence IntroManager::openNextScene() {
    co_await hf::waitSeconds(kWaitSeconds);
    hDataManager& store = hDataManager::getInstance(scene());
    // A returning player who is not sent to the more-games wall may see the cross-promotion
    // popup in the main menu.
    if (!store.isFirstUse) store.bIsCross = true;
    engine().scenes().load(Scene_MainMenu);
}

}  // namespace game
