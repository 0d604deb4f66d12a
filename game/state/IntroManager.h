#pragma once
// IntroManager: the intro scene's controller. On creation it asks for the store (creating it on
// the first launch) and loads the save file once per run; 1.5 seconds after its first frame it
// opens the next scene (the main menu).

#include "engine/core/Component.h"

namespace game {

class IntroManager : public hf::Component {
public:
    static constexpr float kWaitSeconds = 1.5f;

protected:
    void awake() override;
    void start() override;

private:
    hf::Sequence openNextScene();
};

}  // namespace game
