/*
 * Slides a panel horizontally with a small state machine: a request sets state and isMove, and
 * update() moves the panel each frame until it reaches its end, snaps it there and clears both.
 * While isMove is set, further requests are dropped, not queued.
 */
#include "game/menu/GoogleSlide.h"

#include "engine/core/Engine.h"
#include "engine/core/Wiring.h"
#include "engine/ui/RectTransform.h"

namespace game {

hf::RectTransform* GoogleSlide::rect() const {
    return getComponent<hf::RectTransform>();
}

void GoogleSlide::start() {
    winSizeX = engine().input().screenSize().x;
    state = 0;
    // Cleared before SlideAppear(), which would otherwise refuse if a request had come in before
    // start().
    isMove = false;
    if (auto* r = rect()) r->anchoredPosition.x -= kOffscreenShare * winSizeX;
    SlideAppear();
}

void GoogleSlide::SlideAppear() {
    if (isMove) return;
    isMove = true;
    state = 1;
    if (HF_WIRED(SlideGoogleBt)) SlideGoogleBt->setActive(true);
}

void GoogleSlide::SlideDisAppear() {
    if (isMove) return;
    isMove = true;
    state = -1;
    if (HF_WIRED(SlideGoogleBt)) SlideGoogleBt->setActive(false);
}

void GoogleSlide::update() {
    hf::RectTransform* r = rect();
    if (!r || state == 0) return;
    const float dt = engine().time().deltaTime;
    // Half the width plus the gap: a 400 wide panel stops at x = 250, its final place however
    // large the last step was.
    const float inPlace = r->sizeDelta.x * 0.5f + kEdgeGap;
    if (state == 1) {
        r->anchoredPosition.x += kInSpeed * dt;
        if (r->anchoredPosition.x >= inPlace) {
            r->anchoredPosition.x = inPlace;
            state = 0;
            isMove = false;
        }
    } else {
        r->anchoredPosition.x -= kOutSpeed * dt;
        // On a 1000 wide screen this is x = -340.
        const float outPlace = -kOffscreenShare * winSizeX;
        if (r->anchoredPosition.x <= outPlace) {
            r->anchoredPosition.x = outPlace;
            state = 0;
            if (HF_WIRED(googleObjects)) googleObjects->setActive(false);
            isMove = false;
        }
    }
}

}  // namespace game
