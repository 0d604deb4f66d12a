#pragma once
// Image: a UI picture. It names a sprite by resource path ("UI/1_ingame/timeout_2"), tints it with
// a colour (alpha is the opacity) and can show only a filled part of it (bars, radial timers).
// Drawn by the renderer inside its object's RectTransform; an empty sprite draws a plain
// colour rectangle.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/platform/Picture.h"
#include "engine/ui/Color.h"

namespace hf {

class Image : public Component {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Where the fill starts. Horizontal: Left/Right; vertical: Bottom/Top; radial: the four.
    enum class FillOrigin { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    const std::string& sprite() const { return sprite_; }
    // Sets the sprite and, when the asset folder holds its picture as PNG, its natural size.
    void setSprite(std::string path);
    // Sets the sprite with a natural size known to the caller (renderer, tests).
    void setSprite(std::string path, Vec2 naturalSize);

    // A picture decoded at run time (a host-written icon) drawn instead of the sprite; null
    // clears it. Its natural size is the picture's size.
    void setPicture(std::shared_ptr<const Picture> picture);
    const std::shared_ptr<const Picture>& picture() const { return picture_; }

    // The picture's own pixel size; (0, 0) while unknown.
    Vec2 naturalSize() const { return naturalSize_; }
    void setNaturalSize(Vec2 size) { naturalSize_ = size; }
    bool hasNaturalSize() const { return naturalSize_.x > 0 && naturalSize_.y > 0; }
    // Sizes the element's RectTransform to the natural size; returns false (and changes nothing)
    // while the natural size is unknown or the object has no RectTransform.
    bool setNativeSize();

    Color color = Color::white();
    // Whether the image takes touches: an image over a button hides the button from them.
    bool raycastTarget = true;

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;  // radial fills
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);  // clamped to 0..1

private:
    std::string sprite_;
    std::shared_ptr<const Picture> picture_;
    Vec2 naturalSize_{0, 0};
    float fillAmount_ = 1.0f;
};

}  // namespace hf
