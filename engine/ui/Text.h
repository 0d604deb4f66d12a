#pragma once
// Text: a UI text element (UTF-8, any of the game's sixteen languages; "\n" breaks lines). Drawn
// by the renderer inside its object's RectTransform with the given size, colour and alignment.

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Color.h"

namespace hf {

class Text : public Component {
public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    Text() = default;
    explicit Text(std::string text) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }

    int fontSize = 30;  // reference pixels
    Color color = Color::black();
    Alignment alignment = Alignment::MiddleCenter;
    bool bold = false;
    // A rim around the glyphs (effects over the busy court); none while `outline` is clear. It
    // fades with the text's own opacity.
    Color outline = Color::clear();
    float outlineSize = 0;  // reference pixels
    // Labels let touches through to what lies beneath (the button they sit on) unless asked.
    bool raycastTarget = false;

private:
    std::string text_;
};

}  // namespace hf
