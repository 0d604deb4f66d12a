/*
 * Builds the intro scene as one object whose IntroManager component drives the start-up.
 */
#include "game/scenes/IntroScene.h"

#include "engine/core/Scene.h"
#include "game/state/IntroManager.h"

namespace game {

void IntroScene::build(hf::Scene& scene) {
    hf::GameObject& intro = scene.createObject("Intro");
    intro.addComponent<IntroManager>();
}

}  // namespace game
