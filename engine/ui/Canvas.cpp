#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiEventSystem.h"

namespace hf {

Canvas::Viewport Canvas::viewportFor(Vec2 screen) {
    Viewport v;
    if (screen.x <= 0 || screen.y <= 0) return v;  // no window yet: identity mapping
    const float refAspect = kReferenceResolution.x / kReferenceResolution.y;
    if (screen.x / screen.y > refAspect) {
        // Wider than 9:16: full height, bars left and right.
        v.scale = screen.y / kReferenceResolution.y;
    } else {
        // Taller (or exact): full width, bars above and below.
        v.scale = screen.x / kReferenceResolution.x;
    }
    v.size = kReferenceResolution * v.scale;
    v.origin = (screen - v.size) * 0.5f;
    return v;
}

Canvas::Viewport Canvas::viewport() const {
    return viewportFor(engine().input().screenSize());
}

Vec2 Canvas::screenToReference(Vec2 screenPixels) const {
    Viewport v = viewport();
    return (screenPixels - v.origin) / v.scale;
}

Vec2 Canvas::referenceToScreen(Vec2 referencePixels) const {
    Viewport v = viewport();
    return v.origin + referencePixels * v.scale;
}

void Canvas::awake() {
    UiEventSystem::getInstance(scene());
}

}  // namespace hf
