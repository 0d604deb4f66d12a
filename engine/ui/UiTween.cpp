/*
 * Animates an element between two poses. play stores the poses and timings, activates the object
 * and applies the start pose at once, and update then feeds unscaled elapsed time to apply as
 * progress from 0 to 1. The end pose is applied before stop deactivates the object.
 */
#include "engine/ui/UiTween.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace hf {

void UiTween::play(Pose from, Pose to, float seconds, float fadeStart, float holdSeconds) {
    from_ = from;
    to_ = to;
    seconds_ = std::max(seconds, 0.01f);
    // Staying below 1 keeps the divisor in apply above zero.
    fadeStart_ = std::clamp(fadeStart, 0.0f, 0.99f);
    hold_ = std::max(holdSeconds, 0.0f);
    elapsed_ = 0;
    playing_ = true;
    gameObject().setActive(true);
    apply(0);
}

void UiTween::stop() {
    playing_ = false;
    gameObject().setActive(false);
}

void UiTween::update() {
    if (!playing_) return;
    elapsed_ += engine().time().unscaledDeltaTime;
    if (elapsed_ < hold_) return;
    const float t = std::min(1.0f, (elapsed_ - hold_) / seconds_);
    apply(t);
    if (t >= 1.0f) stop();
}

void UiTween::apply(float t) {
    // Cubic ease-out: halfway in time, 1 - 0.125 = 0.875 of the distance is covered.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    const float fade = std::clamp((t - fadeStart_) / (1.0f - fadeStart_), 0.0f, 1.0f);
    if (auto* rect = getComponent<RectTransform>())
        rect->anchoredPosition = from_.position + (to_.position - from_.position) * eased;
    const float scale = from_.scale + (to_.scale - from_.scale) * eased;
    transform().setLocalScale({scale, scale, 1});
    const float alpha = from_.alpha + (to_.alpha - from_.alpha) * fade;
    if (auto* image = getComponent<Image>()) image->color.a = alpha;
    if (auto* text = getComponent<Text>()) text->color.a = alpha;
}

}  // namespace hf
