#pragma once
// MultiSceneBuilder: builds the versus scene (scene 5): the match controller with the court of the
// stage kind (the challenge court with the sliding versus rim, the start pad and the opponent's rim
// beside it), the opening camera flight, and one 720x1280 canvas with the versus scoreboard, the
// time-out banner and the result screen, wired to the controller.

namespace hf {
class Scene;
}

namespace game {

struct MultiSceneBuilder {
    static void build(hf::Scene& scene);
};

}  // namespace game
