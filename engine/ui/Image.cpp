/*
 * Keeps a sprite path, an optional run-time picture and one natural size that they share. The
 * setters overwrite that size, so the latest known one wins. setNativeSize then turns it into a
 * sizeDelta, so it has to run after them.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

namespace hf {

void Image::setSprite(std::string path) {
    sprite_ = std::move(path);
    naturalSize_ = {0, 0};
    if (sprite_.empty()) return;
    if (auto size = engine().resources().imageSize(sprite_))
        naturalSize_ = {static_cast<float>(size->first), static_cast<float>(size->second)};
}

void Image::setSprite(std::string path, Vec2 naturalSize) {
    sprite_ = std::move(path);
    naturalSize_ = naturalSize;
}

void Image::setPicture(std::shared_ptr<const Picture> picture) {
    picture_ = std::move(picture);
    if (picture_ && !picture_->empty())
        naturalSize_ = {static_cast<float>(picture_->width), static_cast<float>(picture_->height)};
}

bool Image::setNativeSize() {
    auto* rt = getComponent<RectTransform>();
    if (!rt || !hasNaturalSize()) return false;
    // Keep the element's span over its anchors; the rest becomes the picture's size.
    UiRect r = rt->rect();
    // With a span of 200 and a sizeDelta of 100, r.size is 300; a picture 128 wide gives 100 +
    // (128 - 300) = -72.
    rt->sizeDelta = rt->sizeDelta + (naturalSize_ - r.size);
    return true;
}

void Image::setFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace hf
