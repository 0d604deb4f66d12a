#pragma once
// Canvas: the root of a UI tree. Its children are laid out in a 720x1280 reference rectangle that
// is scaled to the screen and letterboxed to portrait 9:16 (a centred viewport). Canvases draw and
// take touches in sort order (higher on top). Creating one makes sure the UiEventSystem exists.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace hf {

class Canvas : public Component {
public:
    static constexpr Vec2 kReferenceResolution{720, 1280};

    // Where the reference rectangle lands on a screen of `screen` pixels (origin bottom-left).
    struct Viewport {
        Vec2 origin;         // screen pixels of the reference rectangle's lower-left corner
        Vec2 size;           // screen pixels covered by the reference rectangle
        float scale = 1.0f;  // screen pixels per reference pixel
    };
    static Viewport viewportFor(Vec2 screen);

    // The current screen (engine().input().screenSize()).
    Viewport viewport() const;
    float scaleFactor() const { return viewport().scale; }
    Vec2 screenToReference(Vec2 screenPixels) const;
    Vec2 referenceToScreen(Vec2 referencePixels) const;

    // The canvas's own rectangle: the whole reference rectangle.
    UiRect rect() const { return {{0, 0}, kReferenceResolution}; }

    // Higher sort orders draw above lower ones and are hit-tested first; equal orders keep
    // creation order (later on top).
    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int order) { sortOrder_ = order; }

protected:
    void awake() override;

private:
    int sortOrder_ = 0;
};

}  // namespace hf
