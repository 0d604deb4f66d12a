#pragma once
// FirstShotHint: shows a new player the flick. Until the first basket ever (a fact of the
// settings, not of the save file) a hand drawn over a resting ball slides up past mid-screen
// again and again while no ball is held; the first basket hides it for good. A throw too slow to
// reach the rim shows a short "faster!" cue, the first few times only. Told of baskets by the
// goal counter and of slow throws by the balls; the scene builder wires the two elements.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace hf {
class GameObject;
class UiTween;
}  // namespace hf

namespace game {

class FirstShotHint : public hf::Component {
public:
    static constexpr const char* kHandPicture = "UI/kit/hand";
    static constexpr const char* kFasterText = "faster!";
    static constexpr float kHoldSeconds = 0.5f;   // the finger on the ball before each slide
    static constexpr float kHandSeconds = 0.5f;   // one slide of the hand up past mid-screen
    static constexpr float kPauseSeconds = 0.6f;  // between slides

    hf::Ref<hf::UiTween> hand;       // its picture's pivot is the fingertip
    hf::Ref<hf::UiTween> fasterCue;  // the "faster!" line

    // A basket was made: the hint is over, now and on every later start.
    void OnBasket();
    // A ball was thrown too slowly to reach the rim.
    void OnSlowThrow();

    bool handShown() const;
    bool finished() const { return finished_; }

protected:
    void start() override;
    void update() override;

private:
    hf::GameObject* restingBall() const;
    hf::Vec2 canvasPointOf(hf::Vec3 world) const;
    bool finished_ = false;
    float wait_ = 0;
};

}  // namespace game
