#include "game/scenes/SceneList.h"

#include "engine/core/SceneManager.h"
#include "game/scenes/AgreeSceneBuilder.h"
#include "game/scenes/GdprSceneBuilder.h"
#include "game/scenes/InGameSceneBuilder.h"
#include "game/scenes/IntroSceneBuilder.h"
#include "game/scenes/LoadingIndicator.h"
#include "game/scenes/MainMenuSceneBuilder.h"
#include "game/scenes/MoreGamesSceneBuilder.h"
#include "game/scenes/MultiSceneBuilder.h"
#include "game/state/SCENENUM.h"
#include "game/state/ScenePacks.h"

namespace game {

void registerScenes(hf::SceneManager& scenes) {
    scenes.registerScene(Scene_Intro, "Intro", IntroSceneBuilder::build);
    scenes.registerScene(Scene_MainMenu, "MainMenu", MainMenuSceneBuilder::build);
    scenes.registerScene(Scene_InGame, "InGame", InGameSceneBuilder::build);
    scenes.registerScene(Scene_Agree, "Agree", AgreeSceneBuilder::build);
    scenes.registerScene(Scene_MoreGames, "MoreGames", MoreGamesSceneBuilder::build);
    scenes.registerScene(Scene_Gdpr, "Gdpr", GdprSceneBuilder::build);
    scenes.registerScene(Scene_Multi, "Multi", MultiSceneBuilder::build);
    scenes.setLoadGate([](hf::Scene& scene, int number) {
        if (ScenePacks::readyFor(scene, number)) return true;
        LoadingIndicator::show(scene);
        return false;
    });
}

}  // namespace game
