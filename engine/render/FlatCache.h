#pragma once
// FlatCache: what of a 2D-only frame (no 3D scene) must be drawn again over the frame cache's
// copy of the frame before: the places, old and new, of the items that changed, appeared or went
// (everything overlapping them is drawn again there). Bookkeeping only: GlRenderer draws what it
// answers into the FrameCache.

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/UiDrawList.h"

namespace hf {

class FlatCache {
public:
    struct Plan {
        bool whole = true;  // draw the whole frame (nothing kept, or the clear colour or size changed)
        UiBox changed;      // otherwise: where to draw again (empty: nothing changed)
    };

    // The frame of `items`, which draw at `bounds` (one box an item) on a `width` x `height`
    // screen cleared to `clear`. The answer holds once commit() says it was drawn.
    Plan plan(const std::vector<UiDrawList::Item>& items, std::vector<UiBox> bounds, Vec4 clear, int width,
              int height);
    // The planned frame is in the frame cache now.
    void commit(const std::vector<UiDrawList::Item>& items);
    // The frame cache holds something else now.
    void forget() { held_ = false; }
    bool holds() const { return held_; }
    // Where each item of the planned frame draws.
    const std::vector<UiBox>& bounds() const { return pending_; }

private:
    std::vector<UiDrawList::Item> items_;  // the list drawn into the cache
    std::vector<UiBox> bounds_;            // where each of its items draws
    std::vector<UiBox> pending_;
    Vec4 clear_;
    int width_ = 0, height_ = 0;
    bool held_ = false;
    bool planWhole_ = true, planChanged_ = false;
};

}  // namespace hf
