#pragma once
// LoadingIndicator: a turning wheel over a dimmed screen while the next scene's assets are still
// on their way (see ScenePacks and the scene gate in SceneList). It covers the whole screen, so
// no touch reaches what lies below, and goes with the scene when the next one opens.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hf {
class GameObject;
class Scene;
}  // namespace hf

namespace game {

class LoadingIndicator : public hf::Component {
public:
    static constexpr const char* kObjectName = "SceneLoading";
    static constexpr const char* kWheelPicture = "UI/7_services/loading";
    static constexpr float kSpinDegreesPerSecond = -240.0f;
    static constexpr int kSortOrder = 1000;  // above every canvas of the game's screens

    // Shows the indicator on the current scene (once; later calls find it).
    static LoadingIndicator& show(hf::Scene& scene);

    hf::Ref<hf::GameObject> wheel;

protected:
    void update() override;
};

}  // namespace game
