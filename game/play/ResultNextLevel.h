#pragma once
// ResultNextLevel: the result popup's target to beat next, set each time it is shown after a
// time-out: the current level's target when the level failed, the next level's when it was cleared.

#include "engine/core/Component.h"

namespace game {

class ResultNextLevel : public hf::Component {
protected:
    void onEnable() override;
};

}  // namespace game
