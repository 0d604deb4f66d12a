#include "game/scenes/SceneList.h"

#include "engine/core/SceneManager.h"
#include "game/scenes/AgreeSceneBuilder.h"
#include "game/scenes/GdprSceneBuilder.h"
#include "game/scenes/HostBindings.h"
#include "game/scenes/InGameSceneBuilder.h"
#include "game/scenes/IntroSceneBuilder.h"
#include "game/scenes/LoadingIndicator.h"
#include "game/scenes/MainMenuSceneBuilder.h"
#include "game/scenes/MoreGamesSceneBuilder.h"
#include "game/scenes/MultiSceneBuilder.h"
#include "game/state/SCENENUM.h"
#include "game/state/ScenePacks.h"

namespace game {

namespace {
// Each scene is built, then the host bindings are installed on its bridge and held against it.
hf::SceneManager::Builder wired(void (*build)(hf::Scene&)) {
    return [build](hf::Scene& scene) {
        build(scene);
        HostBindings::install(scene);
    };
}
}  // namespace

void registerScenes(hf::SceneManager& scenes) {
    scenes.registerScene(Scene_Intro, "Intro", wired(IntroSceneBuilder::build));
    scenes.registerScene(Scene_MainMenu, "MainMenu", wired(MainMenuSceneBuilder::build));
    scenes.registerScene(Scene_InGame, "InGame", wired(InGameSceneBuilder::build));
    scenes.registerScene(Scene_Agree, "Agree", wired(AgreeSceneBuilder::build));
    scenes.registerScene(Scene_MoreGames, "MoreGames", wired(MoreGamesSceneBuilder::build));
    scenes.registerScene(Scene_Gdpr, "Gdpr", wired(GdprSceneBuilder::build));
    scenes.registerScene(Scene_Multi, "Multi", wired(MultiSceneBuilder::build));
    scenes.setLoadGate([](hf::Scene& scene, int number) {
        if (ScenePacks::readyFor(scene, number)) return true;
        LoadingIndicator::show(scene);
        return false;
    });
}

}  // namespace game
