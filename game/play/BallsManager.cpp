#include "game/play/BallsManager.h"

#include "engine/core/Scene.h"

namespace game {

BallsManager& BallsManager::Instance(hf::Scene& scene) {
    if (BallsManager* recorded = scene.instance<BallsManager>()) return *recorded;
    BallsManager* found = scene.findObjectOfType<BallsManager>(true);
    if (!found) {
        found = &scene.createObject("BallsManager").addComponent<BallsManager>();
        found->ensureAwake();
    }
    scene.recordInstance(found);
    return *found;
}

}  // namespace game
