#pragma once
// InGameSceneBuilder: builds the stage play scene (scene 4): the stage play controller with the
// court of the stage kind, the stage music, the start gate, and one 720x1280 canvas with the
// scoreboard, the pause and sound buttons and every popup of a challenge level, wired to the
// controller.

namespace hf {
class Scene;
}

namespace game {

struct InGameSceneBuilder {
    static void build(hf::Scene& scene);
};

}  // namespace game
