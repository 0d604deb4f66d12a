#pragma once
// IntroManager: the intro scene's controller. On creation it asks for the store (creating it on
// the first launch) and loads the save file once per run.

#include "engine/core/Component.h"

namespace game {

class IntroManager : public hf::Component {
protected:
    void awake() override;
};

}  // namespace game
