/*
 * Reads the scene and appends plain draw commands, leaving both the scene and earlier commands as
 * they are. collect() picks and sorts the outermost canvases, collectObject() walks each tree, and
 * emitImage() and emitText() copy component state into UiSprite and UiText. Since the list is
 * painted in order, the order of the walk alone decides what covers what.
 */
#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace hf {

namespace {

Vec4 toVec4(Color c) {
    return {c.r, c.g, c.b, c.a};
}

UiBox toBox(const hf::UiRect& r) {
    return {r.min.x, r.min.y, r.size.x, r.size.y};
}

// Degrees counter-clockwise of the element's own turn in the screen plane.
float planeRotation(const GameObject& o) {
    // Tiny angles become exactly 0 because placed() and UiPass compare with 0 exactly; a leftover
    // of 0.0005 would otherwise count as a turn and make UiPass ask for mipmaps.
    float z = o.transform().localEulerAngles().z;
    return std::fabs(z) < 1e-3f ? 0.0f : z;
}

// The canvas rectangle with the element's turn applied about its pivot: the rectangle's centre
// moves, the renderer turns the picture about that centre.
UiBox placed(const RectTransform& rt, float rotation) {
    UiBox box = toBox(rt.worldRect());
    if (rotation == 0.0f) return box;
    UiRect local = rt.rect();
    // The pivot is a fraction of the local rectangle, so it becomes a local point first and is
    // then mapped to the canvas.
    Vec2 pivot = rt.toCanvas(local.min + Vec2{local.size.x * rt.pivot.x, local.size.y * rt.pivot.y});
    Vec2 d{box.x + box.w * 0.5f - pivot.x, box.y + box.h * 0.5f - pivot.y};
    float a = rotation * kDeg2Rad, cs = std::cos(a), sn = std::sin(a);
    // Only the centre moves; the size stays, as UiPass turns the corners itself. A 100x20 box at
    // 0,0 with its pivot at 0,10 turned by 90 degrees has d 50,0, so the centre goes to 0,60 and
    // the box to -50,50.
    Vec2 c{pivot.x + d.x * cs - d.y * sn, pivot.y + d.x * sn + d.y * cs};
    box.x = c.x - box.w * 0.5f;
    box.y = c.y - box.h * 0.5f;
    return box;
}

// Where a radial fill starts, degrees clockwise from the top, by the image's fill origin.
float radialStart(Image::FillOrigin origin) {
    switch (origin) {
        case Image::FillOrigin::Bottom: return 180.0f;
        case Image::FillOrigin::Right: return 90.0f;
        case Image::FillOrigin::Top: return 0.0f;
        case Image::FillOrigin::Left: return 270.0f;
    }
    return 0.0f;
}

void emitImage(const GameObject& o, const Image& image, const RectTransform& rt, UiDrawList& out) {
    UiSprite s;
    s.sprite = image.sprite();
    s.picture = image.picture();
    s.color = toVec4(image.color);
    // The tint needs an enabled button on this same object with this image as its target; other
    // images keep their colour.
    if (auto* button = o.getComponent<Button>();
        button && button->enabled() && !button->interactable() && button->targetImage() == &image) {
        s.color.x *= UiRenderer::kDisabledShade;
        s.color.y *= UiRenderer::kDisabledShade;
        s.color.z *= UiRenderer::kDisabledShade;
        // Multiplied like the shade, so an image already at 0.8 opacity drops to 0.4.
        s.color.w *= UiRenderer::kDisabledAlpha;
    }
    s.rotation = planeRotation(o);
    s.rect = placed(rt, s.rotation);
    if (image.type == Image::Type::Filled) {
        s.fillAmount = image.fillAmount();
        switch (image.fillMethod) {
            case Image::FillMethod::Horizontal:
                s.fill = UiFill::Horizontal;
                // Any origin other than Right fills from the left, just as any but Top fills a
                // vertical one from the bottom.
                s.fillFromEnd = image.fillOrigin == Image::FillOrigin::Right;
                break;
            case Image::FillMethod::Vertical:
                s.fill = UiFill::Vertical;
                s.fillFromEnd = image.fillOrigin == Image::FillOrigin::Top;
                break;
            case Image::FillMethod::Radial360:
                s.fill = UiFill::Radial360;
                s.fillStart = radialStart(image.fillOrigin);
                s.fillClockwise = image.fillClockwise;
                break;
        }
        // Tested for filled images only; other types keep the sprite's default of no fill and
        // amount 1.
        if (s.fillAmount <= 0.0f) return;
    }
    out.sprite(s);
}

void emitText(const Text& text, const RectTransform& rt, UiDrawList& out) {
    if (text.text().empty() || text.fontSize <= 0) return;
    UiText t;
    t.text = text.text();
    t.rect = toBox(rt.worldRect());
    // The font follows the element's scale (popups that grow in).
    float layoutHeight = rt.rect().size.y;
    // Canvas height over layout height: an element 50 high shown at 25 gives 0.5, so a font of 32
    // becomes 16 and an outline of 4 becomes 2. A layout height of zero falls back to 1 instead of
    // dividing by it.
    float scale = layoutHeight > 0 ? t.rect.h / layoutHeight : 1.0f;
    t.fontSize = static_cast<float>(text.fontSize) * scale;
    // A popup growing from nothing emits no text until its font reaches one reference pixel.
    if (t.fontSize < 1.0f) return;
    t.color = toVec4(text.color);
    t.bold = text.bold;
    if (text.outline.a > 0 && text.outlineSize > 0) {
        t.outline = toVec4(text.outline);
        t.outline.w *= text.color.a;
        t.outlineSize = text.outlineSize * scale;
    }
    t.wrap = true;
    const int a = static_cast<int>(text.alignment);
    static constexpr UiAlign kAlign[3] = {UiAlign::Left, UiAlign::Center, UiAlign::Right};
    static constexpr UiVAlign kVAlign[3] = {UiVAlign::Top, UiVAlign::Middle, UiVAlign::Bottom};
    // The alignment counts row by row from the top left: 5 gives column 2 and row 1, right and
    // middle. Values must stay within 0 to 8, or the row lookup leaves its array.
    t.align = kAlign[a % 3];
    t.valign = kVAlign[a / 3];
    out.text(t);
}

}  // namespace

void UiRenderer::collectObject(const GameObject& object, UiDrawList& out) {
    // Returning here drops the whole subtree, not just this object.
    if (object.destroyed() || !object.activeInHierarchy()) return;
    if (auto* rt = object.getComponent<RectTransform>()) {
        // The image goes out before the text, so a label on the same object lies over its picture.
        if (auto* image = object.getComponent<Image>(); image && image->enabled()) emitImage(object, *image, *rt, out);
        if (auto* text = object.getComponent<Text>(); text && text->enabled()) emitText(*text, *rt, out);
    }
    // Outside the RectTransform test, so children of an object without one are still visited.
    for (const GameObject* child : object.children()) collectObject(*child, out);
}

void UiRenderer::collect(const Scene& scene, UiDrawList& out) {
    std::vector<const Canvas*> canvases;
    for (const auto& o : scene.objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        auto* c = o->getComponent<Canvas>();
        if (!c || !c->enabled()) continue;
        bool nested = false;
        // A canvas below another is reached by collectObject() through its ancestors; listing it
        // too would emit its content twice. Its own sort order therefore plays no part here.
        for (const GameObject* at = o->parent(); at && !nested; at = at->parent())
            nested = at->getComponent<Canvas>() != nullptr;
        if (!nested) canvases.push_back(c);
    }
    // Stability keeps scene order for equal values: orders 1, 0, 1 draw as second, first, third.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder() < b->sortOrder(); });
    for (const Canvas* c : canvases) collectObject(c->gameObject(), out);
}

}  // namespace hf
