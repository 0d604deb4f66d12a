/*
 * Looks up by name the one held-ball record that a scene shares.
 */
#include "game/play/BallsManager.h"

#include "engine/core/Scene.h"

namespace game {

BallsManager& BallsManager::Instance(hf::Scene& scene) {
    return scene.singleInstance<BallsManager>("BallsManager");
}

}  // namespace game
