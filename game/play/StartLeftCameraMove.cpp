/*
 * Turns its object a little each frame and clears bIsStart once the stop angle is reached, which
 * ends the motion.
 */
#include "game/play/StartLeftCameraMove.h"

#include "engine/core/Engine.h"

namespace game {

void StartLeftCameraMove::update() {
    if (!bIsStart) return;
    hf::Transform& _transform = transform();
    const float degrees = kTurnSpeed * engine().time().deltaTime;
    // Multiplying on the left applies the turn about the world's y axis, whatever the object's
    // tilt.
    _transform.setRotation(hf::Quat::angleAxis(degrees, {0, 1, 0}) * _transform.rotation());
    if (_transform.localEulerAngles().y <= kStopAngle) bIsStart = false;
}

}  // namespace game
