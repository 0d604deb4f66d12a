/*
 * Adds bold type, labelled buttons and hidden effect elements to the plain UiLayout builders. Each
 * method first creates a node under the given parent and then puts its text, picture or button on
 * it. basketFeedback builds on effect() three times and hands the tweens to the component that
 * plays them.
 */
#include "game/scenes/PlayScreenLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTween.h"
#include "game/play/BasketFeedback.h"

namespace game {

hf::Text& PlayScreenLayout::text(hf::GameObject& parent, const std::string& name, hf::Vec2 pos, hf::Vec2 size,
                                 int fontSize, const std::string& shown, hf::Color color) {
    hf::Text& t = UiLayout::text(node(parent, name, {0.5f, 0.5f}, pos, size), shown, fontSize, color);
    t.bold = true;
    return t;
}

hf::GameObject& PlayScreenLayout::button(hf::GameObject& parent, const std::string& name, hf::Vec2 pos, hf::Vec2 size,
                                         const std::string& sprite, const std::string& label,
                                         std::function<void()> onClick, hf::Vec2 anchor) {
    hf::GameObject& o = buttonNode(parent, name, anchor, pos, size, sprite, std::move(onClick));
    // The label is a child of the button with the same size and no offset, so its text is centred
    // across the picture.
    if (!label.empty()) text(o, "Label", {0, 0}, size, labelFontSize_, label);
    return o;
}

hf::UiTween& PlayScreenLayout::effect(hf::GameObject& parent, const std::string& name, hf::Vec2 size,
                                      const std::string& sprite, int fontSize) {
    hf::GameObject& o = node(parent, name, {0, 0}, {0, 0}, size);
    if (!sprite.empty()) {
        image(o, sprite).raycastTarget = false;
    } else {
        hf::Text& t = UiLayout::text(o, {}, fontSize);
        t.bold = true;
        t.outline = {0.1f, 0.08f, 0.05f, 0.85f};
        t.outlineSize = 4;
    }
    auto& tween = o.addComponent<hf::UiTween>();
    o.setActive(false);
    return tween;
}

BasketFeedback& PlayScreenLayout::basketFeedback(hf::GameObject& canvas) {
    // The layer has to fill the canvas: effect() anchors at its parent's lower left corner, so a
    // smaller layer would shift the effects away from their canvas points.
    hf::GameObject& layer = fill(canvas, "BasketFeedback");
    auto& feedback = layer.addComponent<BasketFeedback>();
    feedback.burst = &effect(layer, "Burst", {260, 260}, BasketFeedback::kBurstPicture);
    // An empty sprite name makes effect() take its text branch, where the font size counts.
    feedback.points = &effect(layer, "Points", {240, 110}, {}, 64);
    feedback.streak = &effect(layer, "Streak", {640, 110}, {}, 72);
    return feedback;
}

}  // namespace game
