#pragma once
// BasketFeedback: what a basket looks and feels like on the play screens: a burst at the hoop,
// the points ("+2", "+3") rising from it, a stronger burst in gold for a clean basket, a streak
// count from three baskets in a row, and a short vibration where the device has one (and the
// player has not switched it off). The goal counter reports each basket and the balls each miss;
// the scene builder wires the three elements, each an idle UiTween until a basket plays it.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace hf {
class UiTween;
}

namespace game {

class BasketFeedback : public hf::Component {
public:
    static constexpr int kStreakFrom = 3;       // baskets in a row before the count shows
    static constexpr int kVibrateMs = 25;       // a basket
    static constexpr int kCleanVibrateMs = 45;  // a clean basket
    static constexpr const char* kBurstPicture = "UI/kit/burst";

    // Wired by the scene: the burst picture, the rising points and the streak line, all anchored
    // at the canvas's lower left corner so their positions are canvas points.
    hf::Ref<hf::UiTween> burst, points, streak;

    // A basket of `addScore` points (3: clean) made in the hoop at world point `hoop`.
    void OnBasket(int addScore, hf::Vec3 hoop);
    // A thrown ball landed without scoring: the streak ends.
    void OnMiss();

    int streakCount() const { return streak_; }
    // The streak line's text for `count` baskets in a row ("3 IN A ROW!").
    static std::string StreakText(int count);

private:
    hf::Vec2 canvasPointOf(hf::Vec3 world) const;
    int streak_ = 0;
};

}  // namespace game
