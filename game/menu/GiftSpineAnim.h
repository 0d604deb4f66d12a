#pragma once
// GiftSpineAnim: the gift's opening animation, a short keyframe animation of the gift picture's
// scale and tilt. When an animation completes it shows the reward popup, hides its own object
// and resets to the first pose, so it plays from the start when shown again.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class GiftSpineAnim : public hf::Component {
public:
    // One pose of the animation: at `time` seconds, the uniform scale and the tilt in degrees.
    struct Keyframe {
        float time;
        float scale;
        float tilt;
    };

    hf::Ref<hf::GameObject> _rewardPopup;  // shown when the animation completes

    // Advances the animation by `seconds`; true when it completed during this step.
    bool advance(float seconds);
    // Back to the first pose, ready to play from the start.
    void resetToFirstPose();
    float duration() const;
    float playTime() const { return time_; }

protected:
    void awake() override { resetToFirstPose(); }
    void update() override;

private:
    void applyPose();
    float time_ = 0;
    bool completed_ = false;
};

}  // namespace game
