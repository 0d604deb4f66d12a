#pragma once
// smallBonusUpIcon: the player's own coin-bonus upgrade level as its shop picture, shown when its object
// starts; a level without a picture leaves the image as it was.

#include "engine/core/Component.h"

namespace game {

class smallBonusUpIcon : public hf::Component {
protected:
    void start() override;
};

}  // namespace game
