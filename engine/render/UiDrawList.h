#pragma once
// UiDrawList: the 2D pass of one frame as a list of commands in 720x1280 reference pixels
// (origin bottom-left), drawn in order over the 3D scene. The UI layer fills it each frame; the
// GL renderer draws it letterboxed into the 9:16 viewport; headless runs just drop it.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Picture.h"

namespace hf {

struct UiBox {
    float x = 0, y = 0, w = 0, h = 0;  // lower-left corner and size, reference pixels
    bool operator==(const UiBox&) const = default;
    bool empty() const { return w <= 0 || h <= 0; }
    // The smallest box holding both; an empty box adds nothing.
    UiBox united(const UiBox& o) const;
};

enum class UiFill { None, Horizontal, Vertical, Radial360 };
enum class UiAlign { Left, Center, Right };
enum class UiVAlign { Top, Middle, Bottom };

struct UiSprite {
    std::string sprite;  // resource path; empty: a plain colour rectangle
    UiBox rect;
    Vec4 color{1, 1, 1, 1};      // tint; w is opacity
    UiFill fill = UiFill::None;  // Picture fill: the shown part of the picture
    float fillAmount = 1.0f;     // 0..1
    bool fillFromEnd = false;    // horizontal from the right, vertical from the top
    float fillStart = 0.0f;      // radial: where the fill starts, degrees clockwise from the top
    bool fillClockwise = true;   // radial: the direction it grows in
    float rotation = 0.0f;       // degrees, counter-clockwise about the rectangle's centre
    // A picture decoded at run time (host-written icons, downloads); drawn instead of `sprite`
    // when set. The renderer keeps its texture while the picture lives.
    std::shared_ptr<const Picture> picture;
    // > 0: nine-slice: corners of this many picture pixels keep their size (one picture pixel
    // per reference pixel), edges and centre stretch (panels, buttons). Not with a fill.
    float slice = 0.0f;
    bool operator==(const UiSprite&) const = default;
};

struct UiText {
    std::string text;     // UTF-8; "\n" breaks lines
    UiBox rect;           // the text box
    float fontSize = 32;  // reference pixels
    Vec4 color{1, 1, 1, 1};
    UiAlign align = UiAlign::Center;
    UiVAlign valign = UiVAlign::Middle;
    bool bold = false;
    Vec4 outline{0, 0, 0, 0};  // w > 0: a rim of this colour, `outlineSize` reference pixels
    float outlineSize = 0;
    bool wrap = false;         // break lines to the box's width
    bool shrinkToFit = false;  // scale the font down (to 40% at most) until the text fits the box
    bool operator==(const UiText&) const = default;
};

class UiDrawList {
public:
    static constexpr float kReferenceWidth = 720.0f;
    static constexpr float kReferenceHeight = 1280.0f;

    void sprite(const UiSprite& s);
    void text(const UiText& t);
    void clear() { items_.clear(); }

    struct Item {
        bool isText = false;
        UiSprite sprite;
        UiText text;
        bool operator==(const Item&) const = default;
    };
    const std::vector<Item>& items() const { return items_; }
    bool empty() const { return items_.empty(); }

private:
    std::vector<Item> items_;
};

}  // namespace hf
