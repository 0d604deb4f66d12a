#pragma once
// UiTween: a short animation of one UI element, for effects and cues: from one pose (anchored
// position, scale, opacity of its Image and Text) to another over a few seconds of real time,
// then the element hides itself. Only a playing tween updates; a finished one costs nothing.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace hf {

class UiTween : public Component {
public:
    struct Pose {
        Vec2 position;       // RectTransform anchored position, reference pixels
        float scale = 1.0f;  // local scale on x and y
        float alpha = 1.0f;  // opacity of the element's Image and Text
    };

    // Shows the element and runs from `from` to `to` over `seconds` of real time (game pauses do
    // not stop it), after holding `from` for `holdSeconds`. Position and scale ease out; the
    // opacity holds until `fadeStart` (0 to 1 of the way) and then moves linearly. A play while
    // one runs starts over.
    void play(Pose from, Pose to, float seconds, float fadeStart = 0.0f, float holdSeconds = 0.0f);
    bool playing() const { return playing_; }
    // Hides the element at once.
    void stop();

protected:
    void update() override;

private:
    void apply(float t);
    Pose from_, to_;
    float seconds_ = 1.0f;
    float fadeStart_ = 0.0f;
    float hold_ = 0.0f;
    float elapsed_ = 0.0f;
    bool playing_ = false;
};

}  // namespace hf
