#pragma once
// IntroSceneBuilder: builds the intro scene (scene 0), whose IntroManager loads the player's
// progress.

namespace hf {
class Scene;
}

namespace game {

struct IntroSceneBuilder {
    static void build(hf::Scene& scene);
};

}  // namespace game
