#pragma once
// myNationFlag: the player's country flag (sNation), or the neutral flag, shown when its object
// starts.

#include "engine/core/Component.h"

namespace game {

class myNationFlag : public hf::Component {
protected:
    void start() override;
};

}  // namespace game
