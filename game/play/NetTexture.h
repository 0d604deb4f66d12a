#pragma once
// NetTexture: gives the net the ring texture of the rim-size upgrade ("170923/ring0" ... "ring3")
// at creation; any other level keeps the layout's texture.

#include "engine/core/Component.h"

namespace game {

class NetTexture : public hf::Component {
protected:
    void awake() override;
};

}  // namespace game
