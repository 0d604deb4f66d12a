#include "engine/render/UiDrawList.h"

namespace hf {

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
