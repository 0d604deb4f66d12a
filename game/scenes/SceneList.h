#pragma once
// SceneList: registers every scene builder under its SCENENUM number.

namespace hf {
class SceneManager;
}

namespace game {

void registerScenes(hf::SceneManager& scenes);

}  // namespace game
