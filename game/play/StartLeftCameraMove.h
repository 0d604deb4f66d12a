#pragma once
// StartLeftCameraMove: a second camera turn. Turns its object about the world y axis at
// -15.1 degrees a second until its local y angle (0-360) is 333.07 degrees or less.

#include "engine/core/Component.h"

namespace game {

class StartLeftCameraMove : public hf::Component {
public:
    static constexpr float kTurnSpeed = -15.1f;  // degrees a second about world y
    static constexpr float kStopAngle = 333.07f;

    bool bIsStart = true;

protected:
    void update() override;
};

}  // namespace game
