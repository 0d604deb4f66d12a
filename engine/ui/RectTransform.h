#pragma once
// RectTransform: a UI element's rectangle, laid out in its parent's rectangle (the nearest
// ancestor RectTransform, or the Canvas) by anchors, pivot, anchored position and size delta, all
// in reference pixels (origin bottom-left). The object's Transform local scale (x, y) scales the
// element and its subtree about the pivot.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace hf {

class Canvas;

class RectTransform : public Component {
public:
    // Anchors in the parent's rectangle, 0..1 per axis: equal min and max pin a point, different
    // ones stretch the element with the parent.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};       // 0..1 in the element's own rectangle
    Vec2 anchoredPosition{0, 0};  // pivot's offset from the anchors' reference point, pixels
    Vec2 sizeDelta{100, 100};     // size minus the anchors' span, pixels

    // Lower-left and upper-right edges as offsets from the anchor corners (pixels). Setting one
    // moves those edges only.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void setOffsetMin(Vec2 offset);
    void setOffsetMax(Vec2 offset);

    // The rectangle in the parent's layout space (own scale not applied).
    UiRect rect() const;
    // The rectangle on the canvas after every scale above and on this element: what a scene
    // dump reports as "rect" (centre and size, reference pixels).
    UiRect worldRect() const;
    // A point of this element's layout space on the canvas.
    Vec2 toCanvas(Vec2 local) const;

    // The nearest ancestor RectTransform (empty under a Canvas or at the root).
    RectTransform* parentRect() const;
    // The Canvas this element belongs to (its own or the nearest ancestor's); empty when none.
    Canvas* canvas() const;

private:
    struct Frame {  // canvas point = origin + local * scale
        Vec2 origin{0, 0};
        Vec2 scale{1, 1};
    };
    Frame frame() const;
    UiRect parentLayoutRect(Frame& parentFrame) const;
};

}  // namespace hf
