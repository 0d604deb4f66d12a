#pragma once
// smallBallUpIcon: the player's own balls upgrade level as its shop picture, shown when its object
// starts; a level without a picture leaves the image as it was.

#include "engine/core/Component.h"

namespace game {

class smallBallUpIcon : public hf::Component {
protected:
    void start() override;
};

}  // namespace game
