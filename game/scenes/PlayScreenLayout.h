#pragma once
// PlayScreenLayout: the element builders of the play screens (stage play and the versus match) on
// top of UiLayout: bold texts, and picture buttons with a bold label across them.

#include <functional>
#include <string>

#include "game/scenes/UiLayout.h"

namespace hf {
class UiTween;
}

namespace game {

class BasketFeedback;

class PlayScreenLayout : public UiLayout {
public:
    PlayScreenLayout(hf::Scene& scene, int labelFontSize) : UiLayout(scene), labelFontSize_(labelFontSize) {}

    // A bold text on its own element centred at `pos` of its parent.
    hf::Text& text(hf::GameObject& parent, const std::string& name, hf::Vec2 pos, hf::Vec2 size, int fontSize,
                   const std::string& shown = {}, hf::Color color = hf::Color::white());
    // A picture button at `pos` from `anchor`, with `label` across it in the screen's label size
    // (no label when it is empty).
    hf::GameObject& button(hf::GameObject& parent, const std::string& name, hf::Vec2 pos, hf::Vec2 size,
                           const std::string& sprite, const std::string& label, std::function<void()> onClick,
                           hf::Vec2 anchor = {0.5f, 0.5f});

    // An effect element anchored at its parent's lower left corner (so its position is a canvas
    // point on a full-screen parent), hidden until its UiTween plays it: a picture when `sprite` is
    // given, else a bold text of `fontSize`. It never takes touches.
    hf::UiTween& effect(hf::GameObject& parent, const std::string& name, hf::Vec2 size, const std::string& sprite,
                        int fontSize = 0);
    // The basket's burst, rising points and streak line, over the court and under the popups.
    BasketFeedback& basketFeedback(hf::GameObject& canvas);

private:
    int labelFontSize_;
};

}  // namespace game
