#pragma once
// SceneList: registers every scene builder under its SCENENUM number, and the gate that holds a
// scene back while its asset packs are on their way (ScenePacks), showing the LoadingIndicator.

namespace hf {
class SceneManager;
}

namespace game {

void registerScenes(hf::SceneManager& scenes);

}  // namespace game
