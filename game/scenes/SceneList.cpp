#include "game/scenes/SceneList.h"

#include "engine/core/SceneManager.h"
#include "game/scenes/IntroScene.h"
#include "game/state/SCENENUM.h"

namespace game {

void registerScenes(hf::SceneManager& scenes) {
    scenes.registerScene(Scene_Intro, "Intro", IntroScene::build);
}

}  // namespace game
