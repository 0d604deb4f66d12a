/*
 * Moves the picture by one unit each frame in a direction that turns with time, on the anchored
 * position if there is a RectTransform and on the local position otherwise.
 */
#include "game/versus/SearchMove.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
// 4 radians a second, a full circle in about 1.6 seconds; at 60 frames a second its radius is
// about 15 units.
constexpr float kTurnPerSecond = 0.1f * 40.0f;
}

void SearchMove::update() {
    if (!bIsSearchingEnd) SearcingRotate();
}

void SearchMove::SearcingRotate() {
    const hf::Vec2 step{-std::cos(fRotateAngle), std::sin(fRotateAngle)};
    if (auto* rt = getComponent<hf::RectTransform>())
        rt->anchoredPosition = rt->anchoredPosition + step;
    else
        transform().setLocalPosition(transform().localPosition() + hf::Vec3{step.x, step.y, 0});
    fRotateAngle += engine().time().deltaTime * kTurnPerSecond;
}

}  // namespace game
