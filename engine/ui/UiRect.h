#pragma once
// UiRect: an axis-aligned rectangle in reference pixels (origin bottom-left), as UI layout and
// hit-testing use it.

#include "engine/core/Math.h"

namespace hf {

struct UiRect {
    Vec2 min;   // lower-left corner
    Vec2 size;  // width and height (never negative once laid out)

    Vec2 max() const { return min + size; }
    Vec2 center() const { return min + size * 0.5f; }
    // Edges included, as a touch exactly on a button's border still hits it.
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    bool operator==(const UiRect&) const = default;
};

}  // namespace hf
