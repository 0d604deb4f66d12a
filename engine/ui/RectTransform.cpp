/*
 * Computes a UI element's rectangle by walking up to its Canvas. rect() places the element in its
 * parent's unscaled layout space, while frame() gathers the scales on the way up. worldRect and
 * toCanvas combine the two into canvas coordinates. Nothing is cached, so a changed anchor, offset
 * or scale shows in the next call.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace hf {

namespace {
Vec2 mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}
Vec2 lerp(Vec2 a, Vec2 b, Vec2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
}  // namespace

Vec2 RectTransform::offsetMin() const {
    return anchoredPosition - mul(sizeDelta, pivot);
}
Vec2 RectTransform::offsetMax() const {
    return anchoredPosition + mul(sizeDelta, Vec2{1, 1} - pivot);
}

void RectTransform::setOffsetMin(Vec2 offset) {
    // A change of 10 with pivot 0.5 takes 10 off sizeDelta and adds 5 to anchoredPosition:
    // offsetMin rises by 10 and offsetMax stays put.
    Vec2 change = offset - offsetMin();
    sizeDelta -= change;
    anchoredPosition += mul(change, Vec2{1, 1} - pivot);
}

void RectTransform::setOffsetMax(Vec2 offset) {
    Vec2 change = offset - offsetMax();
    sizeDelta += change;
    anchoredPosition += mul(change, pivot);
}

RectTransform* RectTransform::parentRect() const {
    for (GameObject* at = gameObject().parent(); at; at = at->parent()) {
        // Tested before the RectTransform, so a Canvas object that has both ends the walk with
        // null and parentLayoutRect uses the reference rectangle.
        if (at->getComponent<Canvas>()) return nullptr;
        if (auto* rt = at->getComponent<RectTransform>()) return rt;
    }
    return nullptr;
}

Canvas* RectTransform::canvas() const {
    for (GameObject* at = &gameObject(); at; at = at->parent())
        if (auto* c = at->getComponent<Canvas>()) return c;
    return nullptr;
}

UiRect RectTransform::parentLayoutRect(Frame& parentFrame) const {
    if (RectTransform* parent = parentRect()) {
        parentFrame = parent->frame();
        return parent->rect();
    }
    parentFrame = {};
    return {{0, 0}, Canvas::kReferenceResolution};  // under a Canvas (or at the root)
}

UiRect RectTransform::rect() const {
    if (getComponent<Canvas>()) return {{0, 0}, Canvas::kReferenceResolution};
    Frame unused;
    UiRect parent = parentLayoutRect(unused);
    Vec2 cornerMin = parent.min + mul(anchorMin, parent.size);
    Vec2 cornerMax = parent.min + mul(anchorMax, parent.size);
    Vec2 size = (cornerMax - cornerMin) + sizeDelta;
    // Anchors 0 and 1 in a parent 400 wide, sizeDelta -20, pivot 0.5: size is 380, the pivot lands
    // at 200 and the left edge at 10.
    Vec2 pivotAt = lerp(cornerMin, cornerMax, pivot) + anchoredPosition;
    return {pivotAt - mul(pivot, size), size};
}

RectTransform::Frame RectTransform::frame() const {
    if (getComponent<Canvas>()) return {};
    Frame parent;
    parentLayoutRect(parent);
    UiRect r = rect();
    Vec2 pivotAt = r.min + mul(pivot, r.size);
    Vec3 s3 = transform().localScale();
    // With the pivot at 100 and k = 2 under an unscaled parent, the origin is 100 - 200 = -100, so
    // the pivot stays at 100 and 150 maps to 200.
    Vec2 k{s3.x, s3.y};
    // A local point p sits at pivot + (p - pivot) * k in the parent's space.
    return {parent.origin + mul(pivotAt - mul(pivotAt, k), parent.scale), mul(k, parent.scale)};
}

Vec2 RectTransform::toCanvas(Vec2 local) const {
    Frame f = frame();
    return f.origin + mul(local, f.scale);
}

UiRect RectTransform::worldRect() const {
    UiRect r = rect();
    Frame f = frame();
    Vec2 a = f.origin + mul(r.min, f.scale);
    Vec2 b = f.origin + mul(r.max(), f.scale);
    // A negative scale swaps the corners; sorting them keeps the size from going negative.
    Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)};
    Vec2 hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    return {lo, hi - lo};
}

}  // namespace hf
