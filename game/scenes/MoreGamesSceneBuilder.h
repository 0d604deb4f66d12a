#pragma once
// MoreGamesSceneBuilder: builds the more-games wall (scene 2): the background, twelve game buttons
// and the more, start and close buttons, all shown with downloaded pictures by UIMoregames.

namespace hf {
class Scene;
}

namespace game {

struct MoreGamesSceneBuilder {
    static void build(hf::Scene& scene);
};

}  // namespace game
