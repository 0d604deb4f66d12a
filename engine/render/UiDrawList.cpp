/*
 * Queues the frame's 2D commands in call order, dropping those with no opacity, no area or no
 * text.
 */
#include "engine/render/UiDrawList.h"

#include <algorithm>

namespace hf {

UiBox UiBox::united(const UiBox& o) const {
    if (o.empty()) return *this;
    if (empty()) return o;
    // Far edges are compared, not sizes: x 0, w 10 united with x 5, w 10 gives x 0, w 15.
    const float x1 = std::max(x + w, o.x + o.w), y1 = std::max(y + h, o.y + o.h);
    const float x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

void UiDrawList::sprite(const UiSprite& s) {
    if (s.color.w <= 0.0f || s.rect.w == 0.0f || s.rect.h == 0.0f) return;
    Item it;
    it.sprite = s;
    items_.push_back(std::move(it));
}

void UiDrawList::text(const UiText& t) {
    if (t.color.w <= 0.0f || t.text.empty()) return;
    Item it;
    it.isText = true;
    it.text = t;
    items_.push_back(std::move(it));
}

}  // namespace hf
