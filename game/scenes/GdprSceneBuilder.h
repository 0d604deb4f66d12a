#pragma once
// GdprSceneBuilder: builds the consent scene (scene 6): the wait indicator, the consent popup and a
// close button, run by GdprScene.

namespace hf {
class Scene;
}

namespace game {

struct GdprSceneBuilder {
    static void build(hf::Scene& scene);
};

}  // namespace game
