/*
 * Places the active children once, in start, so ButtonMgr's awake must already have switched the
 * hidden ones off.
 */
#include "game/channel/ChannelColumn.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

void ChannelColumn::start() {
    float top = 0;
    for (hf::GameObject* child : gameObject().children()) {
        auto* rt = child->getComponent<hf::RectTransform>();
        if (!rt || !child->activeSelf()) continue;
        rt->anchorMin = rt->anchorMax = {0.5f, 1};
        rt->pivot = {0.5f, 1};
        rt->anchoredPosition = {0, -top};
        // Heights 40 and 30 with gap 6 put tops at 0 and -46.
        top += rt->sizeDelta.y + gap;
    }
}

}  // namespace game
