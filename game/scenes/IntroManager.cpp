/*
 * Starts the game up: creation readies the save data and the services, and a coroutine begun in
 * start waits, then loads the scene number the decision returns. The decision runs after the wait,
 * so it reads the consent flags as they stand at that moment.
 */
#include "game/scenes/IntroManager.h"

#include "engine/core/Engine.h"
#include "game/services/CrossManager.h"
#include "game/services/GdprManager.h"
#include "game/services/MoreManager.h"
#include "game/state/SCENENUM.h"
#include "game/state/hDataManager.h"

namespace game {

void IntroManager::awake() {
    hDataManager::getInstance(scene()).LoadData();
    GdprManager::Instance(scene());
    CrossManager::Instance(scene());
    MoreManager::Instance(scene());
}

void IntroManager::start() {
    startSequence(openNextScene());
}

hf::Sequence IntroManager::openNextScene() {
    co_await hf::waitSeconds(kWaitSeconds);
    engine().scenes().load(decideNextScene(scene()));
}

int IntroManager::decideNextScene(hf::Scene& scene) {
    GdprManager& gdpr = GdprManager::Instance(scene);
    gdpr.checkGdprOn();
    hDataManager& store = hDataManager::getInstance(scene);
    // Checked first, so a player with language code 1 who has not agreed goes there even while a
    // consent check is running.
    if (!store.bIsAgree && store.iLanguageCode == 1) return Scene_Agree;
    if (gdpr.isGdprIpChecking || gdpr.isGdprPopOn) return Scene_Gdpr;
    return sceneAfterConsent(scene);
}

int IntroManager::sceneAfterConsent(hf::Scene& scene) {
    hDataManager& store = hDataManager::getInstance(scene);
    if (store.isFirstUse) {
        CrossManager::Instance(scene).setCrossCDNEnable(false);
        return Scene_MainMenu;
    }
    if (MoreManager::Instance(scene).isMoreViewOk()) {
        // bIsCross is set on both later paths; a first use leaves it untouched.
        store.bIsCross = false;
        return Scene_MoreGames;
    }
    store.bIsCross = true;
    return Scene_MainMenu;
}

}  // namespace game
