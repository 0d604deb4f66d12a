#pragma once
// AgreeSceneBuilder: builds the agreement scene (scene 1): two documents with a check box each, run
// by AgreeScene.

namespace hf {
class Scene;
}

namespace game {

struct AgreeSceneBuilder {
    static void build(hf::Scene& scene);
};

}  // namespace game
