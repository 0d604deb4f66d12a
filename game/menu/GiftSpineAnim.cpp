/*
 * Plays a fixed table of poses, blending scale and tilt linearly between neighbouring keys. Each
 * frame update() hands the frame's time to advance(), which moves the clock, poses the object and
 * reports completion once; update() then swaps the gift for the popup and rewinds. The table must
 * stay sorted by time, because both the key search and duration() rely on it.
 */
#include "game/menu/GiftSpineAnim.h"

#include <algorithm>
#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Wiring.h"

namespace game {

namespace {
// The gift pops up, overshoots, settles, shakes twice and bursts open.
constexpr std::array<GiftSpineAnim::Keyframe, 8> kKeyframes{{
    {0.00f, 0.20f, 0},
    {0.25f, 1.15f, 0},
    {0.40f, 1.00f, 0},
    {0.55f, 1.00f, -12},
    {0.70f, 1.00f, 12},
    {0.85f, 1.00f, -8},
    {1.00f, 1.00f, 0},
    {1.20f, 1.40f, 0},
}};
}  // namespace

float GiftSpineAnim::duration() const {
    return kKeyframes.back().time;
}

void GiftSpineAnim::applyPose() {
    auto next = std::find_if(kKeyframes.begin(), kKeyframes.end(), [&](const Keyframe& k) { return k.time > time_; });
    Keyframe pose = kKeyframes.back();
    if (next == kKeyframes.begin()) {
        pose = kKeyframes.front();
    } else if (next != kKeyframes.end()) {
        const Keyframe& a = *(next - 1);
        const Keyframe& b = *next;
        // time_ lies from a.time up to but not including b.time, so the divisor is above zero. At
        // 0.325 s, between 1.15 and 1.00, u is 0.5 and the scale 1.075.
        const float u = (time_ - a.time) / (b.time - a.time);
        pose = {time_, a.scale + (b.scale - a.scale) * u, a.tilt + (b.tilt - a.tilt) * u};
    }
    transform().setLocalScale({pose.scale, pose.scale, 1});
    transform().setLocalEulerAngles({0, 0, pose.tilt});
}

bool GiftSpineAnim::advance(float seconds) {
    if (completed_) return false;
    time_ = std::min(time_ + seconds, duration());
    applyPose();
    completed_ = time_ >= duration();
    return completed_;
}

void GiftSpineAnim::resetToFirstPose() {
    time_ = 0;
    completed_ = false;
    applyPose();
}

void GiftSpineAnim::update() {
    if (!advance(engine().time().deltaTime)) return;
    if (HF_WIRED(_rewardPopup)) _rewardPopup->setActive(true);
    gameObject().setActive(false);
    // Clears completed_ too; while it is set, advance() does nothing.
    resetToFirstPose();
}

}  // namespace game
