/*
 * Maps a scene number and court to pack names in packsFor(), which both prefetch() and readyFor()
 * go through, so what is fetched early is what is checked later.
 */
#include "game/state/ScenePacks.h"

#include "engine/assets/AssetPacks.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/state/SCENENUM.h"
#include "game/state/hDataManager.h"

namespace game {

std::string ScenePacks::courtPack(int stageKind) {
    // Kind 0, the store's value before a court is chosen, gives "court1".
    if (stageKind < 1 || stageKind > 6) stageKind = 1;
    return "court" + std::to_string(stageKind);
}

std::vector<std::string> ScenePacks::packsFor(int number, int stageKind) {
    switch (number) {
        case Scene_InGame: return {courtPack(stageKind), kPlayPack};
        case Scene_Multi: return {courtPack(stageKind), kPlayPack, kVersusPack};
        case Scene_Agree:
        case Scene_Gdpr:
        case Scene_MoreGames: return {kServicesPack};
        // The intro and main menu need no extra pack, so readyFor() is true for them at once.
        default: return {};
    }
}

void ScenePacks::prefetch(hf::Scene& scene, int number, int stageKind) {
    hf::AssetPacks& packs = scene.engine().packs();
    for (const std::string& p : packsFor(number, stageKind)) packs.request(p);
}

bool ScenePacks::readyFor(hf::Scene& scene, int number) {
    hf::AssetPacks& packs = scene.engine().packs();
    bool here = true;
    for (const std::string& p : packsFor(number, hDataManager::getInstance(scene).iStageKind)) {
        if (packs.ready(p)) continue;
        packs.request(p);
        // The loop goes on after a missing pack, so one call requests all the missing ones.
        here = false;
    }
    return here;
}

}  // namespace game
