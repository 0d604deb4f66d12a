#pragma once
// IntroManager: the intro scene's controller. On creation it asks for the store (creating it on
// the first launch), loads the save file once per run and makes sure the service managers exist;
// 1.5 seconds after its first frame it opens the next scene by the start-up decision: the
// agreement scene, the consent scene, the more-games wall or the main menu.

#include "engine/core/Component.h"

namespace hf {
class Scene;
}

namespace game {

class IntroManager : public hf::Component {
public:
    static constexpr float kWaitSeconds = 1.5f;

    // The start-up decision (asks the consent manager first); returns the scene to open.
    static int decideNextScene(hf::Scene& scene);
    // The choice once consent is settled (also the consent scene's): the main menu on a first
    // use (cross-promotion downloads off), else the more-games wall when it is to be shown now,
    // else the main menu with the cross-promotion flag.
    static int sceneAfterConsent(hf::Scene& scene);

protected:
    void awake() override;
    void start() override;

private:
    hf::Sequence openNextScene();
};

}  // namespace game
