/*
 * Compares each frame's looks with those of the frame before to decide what can stay in a kept
 * picture. frame() first updates the settling records, then tests whether the kept picture still
 * matches, and last considers a new one. After RedrawKept the caller reports the finished picture
 * through keptDrawn(), with the same view, looks and flags; until then no picture counts as valid.
 */
#include "engine/render/SceneCache.h"

#include <algorithm>
#include <cstring>

namespace hf {

// Matrices compare bit for bit, so even 0 against -0 counts as a change.
bool SceneCache::Look::operator==(const Look& o) const {
    return renderer == o.renderer && std::memcmp(model.m, o.model.m, sizeof model.m) == 0 && mesh == o.mesh &&
           material == o.material;
}

bool SceneCache::View::operator==(const View& o) const {
    return std::memcmp(viewProj.m, o.viewProj.m, sizeof viewProj.m) == 0 && eye == o.eye && clear == o.clear &&
           light == o.light && width == o.width && height == o.height;
}

void SceneCache::newScene() {
    settling_.clear();
    keptLooks_.clear();
    keptValid_ = false;
}

SceneCache::Action SceneCache::frame(const View& view, const std::vector<Look>& looks, std::vector<bool>& kept,
                                     std::vector<bool>& moved, bool canKeep) {
    const bool viewStill = view == lastView_;
    lastView_ = view;
    kept.assign(looks.size(), false);
    moved.assign(looks.size(), false);

    seen_.clear();
    for (const Look& look : looks) {
        Settling s{look, 0, false};
        auto prev = settling_.find(look.renderer);
        if (prev != settling_.end()) {
            const bool same = prev->second.look == look;
            // The first sighting counts 0, so with kSettleFrames at 10 an object is keepable on
            // its 11th unchanged frame.
            s.frames = same ? prev->second.frames + 1 : 0;
            s.moved = prev->second.moved || !same;
        }
        seen_.emplace(look.renderer, s);
    }
    // Objects absent this frame drop out here; on return they start again, unmoved and at 0.
    settling_.swap(seen_);
    for (std::size_t i = 0; i < looks.size(); ++i) moved[i] = settling_.find(looks[i].renderer)->second.moved;
    auto keepableAt = [&](std::size_t i) { return keepable(settling_.find(looks[i].renderer)->second); };

    if (!canKeep) {
        keptValid_ = false;
        return Action::DrawAll;
    }
    bool valid = keptValid_ && view == keptView_;
    bool settledOutside = false;
    if (valid) {
        std::size_t matched = 0;
        for (std::size_t i = 0; i < looks.size(); ++i) {
            if (std::find(keptLooks_.begin(), keptLooks_.end(), looks[i]) != keptLooks_.end()) {
                kept[i] = true;
                ++matched;
            } else if (keepableAt(i)) {
                settledOutside = true;
            }
        }
        // Every kept look must be found again: the pixels of one that left or changed are still in
        // the picture.
        valid = matched == keptLooks_.size();
    }
    // A kept picture that still holds goes on while the view moves; a new one is drawn only once
    // the view stands still.
    if (valid && (!settledOutside || !viewStill)) return Action::UseKept;
    // Wipes the flags set while matching, as DrawAll must mark nothing.
    kept.assign(looks.size(), false);
    keptValid_ = false;
    if (!viewStill) return Action::DrawAll;
    bool any = false;
    for (std::size_t i = 0; i < looks.size(); ++i) {
        kept[i] = keepableAt(i);
        any = any || kept[i];
    }
    return any ? Action::RedrawKept : Action::DrawAll;
}

void SceneCache::keptDrawn(const View& view, const std::vector<Look>& looks, const std::vector<bool>& kept) {
    keptLooks_.clear();
    for (std::size_t i = 0; i < looks.size() && i < kept.size(); ++i)
        if (kept[i]) keptLooks_.push_back(looks[i]);
    keptView_ = view;
    keptValid_ = true;
}

}  // namespace hf
