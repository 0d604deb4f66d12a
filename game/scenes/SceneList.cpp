/*
 * Ties scene numbers to their build functions and installs one load gate for them, so it has to
 * run before a scene is loaded by number.
 */
#include "game/scenes/SceneList.h"

#include "engine/core/SceneManager.h"
#include "game/scenes/AgreementScene.h"
#include "game/scenes/ConsentScene.h"
#include "game/scenes/InGameScene.h"
#include "game/scenes/IntroScene.h"
#include "game/scenes/LoadingIndicator.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/MoreGamesScene.h"
#include "game/scenes/MultiScene.h"
#include "game/state/SCENENUM.h"
#include "game/state/ScenePacks.h"

namespace game {

void registerScenes(hf::SceneManager& scenes) {
    scenes.registerScene(Scene_Intro, "Intro", IntroScene::build);
    scenes.registerScene(Scene_MainMenu, "MainMenu", MainMenuScene::build);
    scenes.registerScene(Scene_InGame, "InGame", InGameScene::build);
    scenes.registerScene(Scene_Agree, "Agree", AgreementScene::build);
    scenes.registerScene(Scene_MoreGames, "MoreGames", MoreGamesScene::build);
    scenes.registerScene(Scene_Gdpr, "Gdpr", ConsentScene::build);
    scenes.registerScene(Scene_Multi, "Multi", MultiScene::build);
    // The answer decides the load: true lets it go on, false holds it. The indicator is put into
    // the scene passed in, and only on the path that holds, so a scene whose packs are ready loads
    // without it.
    scenes.setLoadGate([](hf::Scene& scene, int number) {
        if (ScenePacks::readyFor(scene, number)) return true;
        LoadingIndicator::show(scene);
        return false;
    });
}

}  // namespace game
