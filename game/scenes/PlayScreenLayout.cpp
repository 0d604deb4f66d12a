#include "game/scenes/PlayScreenLayout.h"

#include "engine/ui/Text.h"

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
    if (!label.empty()) text(o, "Label", {0, 0}, size, labelFontSize_, label);
    return o;
}

}  // namespace game
