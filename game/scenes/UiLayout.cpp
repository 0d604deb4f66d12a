/*
 * Creates UI objects in one scene by adding components to fresh child objects. node() and fill()
 * make the rectangle, while image(), text() and button() put content on an object that already
 * exists. The remaining methods combine these two steps. The references returned point to objects
 * made in the scene, so callers adjust them in place and do not delete them.
 */
#include "game/scenes/UiLayout.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTween.h"
#include "game/menu/NoticeBanner.h"

namespace game {

hf::GameObject& UiLayout::node(hf::GameObject& parent, const std::string& name, hf::Vec2 anchor, hf::Vec2 pos,
                               hf::Vec2 size) {
    hf::GameObject& o = scene_.createObject(name, &parent);
    auto& rt = o.addComponent<hf::RectTransform>();
    // With both anchors on one point the rectangle does not stretch with its parent, so sizeDelta
    // is the full size.
    rt.anchorMin = rt.anchorMax = anchor;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return o;
}

hf::GameObject& UiLayout::fill(hf::GameObject& parent, const std::string& name) {
    hf::GameObject& o = scene_.createObject(name, &parent);
    auto& rt = o.addComponent<hf::RectTransform>();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    // With the anchors on opposite corners sizeDelta is the difference from the parent's size, so
    // zero means an exact fit.
    rt.sizeDelta = {0, 0};
    return o;
}

hf::Image& UiLayout::image(hf::GameObject& o, const std::string& sprite, hf::Color color) {
    auto& img = o.addComponent<hf::Image>();
    // An empty name leaves the image without a sprite and only the colour is set, as for the
    // popups' dimmed panels.
    if (!sprite.empty()) img.setSprite(sprite);
    img.color = color;
    return img;
}

hf::Text& UiLayout::text(hf::GameObject& o, const std::string& shown, int fontSize, hf::Color color) {
    auto& t = o.addComponent<hf::Text>(shown);
    t.fontSize = fontSize;
    t.color = color;
    return t;
}

hf::Button& UiLayout::button(hf::GameObject& o, const std::string& sprite, std::function<void()> onClick) {
    // The image comes first because the button needs it as its target.
    hf::Image& img = image(o, sprite);
    auto& b = o.addComponent<hf::Button>(std::move(onClick));
    b.setTargetImage(&img);
    return b;
}

hf::GameObject& UiLayout::label(hf::GameObject& parent, const std::string& name, hf::Vec2 pos, hf::Vec2 size,
                                const std::string& shown, int fontSize, hf::Color color) {
    hf::GameObject& o = node(parent, name, {0.5f, 0.5f}, pos, size);
    text(o, shown, fontSize, color);
    return o;
}

hf::GameObject& UiLayout::buttonNode(hf::GameObject& parent, const std::string& name, hf::Vec2 anchor, hf::Vec2 pos,
                                     hf::Vec2 size, const std::string& sprite, std::function<void()> onClick) {
    hf::GameObject& o = node(parent, name, anchor, pos, size);
    button(o, sprite, std::move(onClick));
    return o;
}

NoticeBanner& UiLayout::noticeBanner(hf::GameObject& canvas, float fromTop) {
    hf::GameObject& layer = fill(canvas, "NoticeBanner");
    auto& banner = layer.addComponent<NoticeBanner>();
    // The anchor is the middle of the top edge and y grows upwards, hence the minus. With fromTop
    // 100 the 84 high line covers 58 to 142 below the edge.
    hf::GameObject& line = node(layer, "NoticeLine", {0.5f, 1}, {0, -fromTop}, {660, 84});
    // Neither this picture nor its strip may catch touches meant for the elements beneath it.
    image(line, "UI/kit/panel_dark", {1, 1, 1, 0.92f}).raycastTarget = false;
    hf::Text& t = text(line, "", 30);
    t.bold = true;
    banner.line = &line.addComponent<hf::UiTween>();
    // Only the line is switched off. The layer with the banner component stays active.
    line.setActive(false);
    return banner;
}

hf::GameObject& UiLayout::canvas(const std::string& backdrop) {
    hf::GameObject& c = scene_.createObject("Canvas");
    c.addComponent<hf::Canvas>();
    // The backdrop is the canvas's first child, so elements added later show over it.
    hf::GameObject& back = fill(c, "Background");
    image(back, backdrop);
    return c;
}

}  // namespace game
