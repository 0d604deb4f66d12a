/*
 * Slides a panel in from the right by moving its anchored x down to minus half its width, and out
 * by moving it up to plus half. SlideAppear() and SlideDisAppear() only set the direction;
 * update() does the moving, snaps to the end point and releases isMove, which blocks requests
 * meanwhile.
 */
#include "game/menu/OptionSlide.h"

#include "engine/core/Engine.h"
#include "engine/core/Wiring.h"
#include "engine/ui/RectTransform.h"
#include "game/services/GdprManager.h"

namespace game {

hf::RectTransform* OptionSlide::rect() const {
    return getComponent<hf::RectTransform>();
}

void OptionSlide::awake() {
    const float screenWidth = engine().input().screenSize().x;
    // A 1440 wide screen gives 360 and a 720 wide one 720; the fallback avoids dividing by zero.
    winSizeX = screenWidth > 0 ? 720.0f / screenWidth * 720.0f : 720.0f;
}

void OptionSlide::start() {
    state = 0;
    // Cleared so that the SlideAppear() below is not refused.
    isMove = false;
    if (auto* r = rect()) r->anchoredPosition.x += kOffscreenShare * winSizeX;
    SlideAppear();
}

void OptionSlide::SlideAppear() {
    if (isMove) return;
    isMove = true;
    state = -1;
    // Read at each slide-in, so a changed consent setting shows the next time the menu opens.
    if (HF_WIRED(SlideGdprBt)) SlideGdprBt->setActive(GdprManager::Instance(scene()).isGDPROptionBtnOn);
    if (HF_WIRED(SlideGoogleBt)) SlideGoogleBt->setActive(true);
}

void OptionSlide::SlideDisAppear() {
    if (isMove) return;
    isMove = true;
    state = 1;
    if (HF_WIRED(SlideGoogleBt)) SlideGoogleBt->setActive(false);
}

void OptionSlide::update() {
    hf::RectTransform* r = rect();
    if (!r || state == 0) return;
    const float dt = engine().time().deltaTime;
    const float half = r->sizeDelta.x * 0.5f;
    if (state == -1) {
        r->anchoredPosition.x -= kInSpeed * dt;
        if (r->anchoredPosition.x <= -half) {
            r->anchoredPosition.x = -half;
            state = 0;
            isMove = false;
        }
    } else {
        r->anchoredPosition.x += kOutSpeed * dt;
        if (r->anchoredPosition.x >= half) {
            r->anchoredPosition.x = half;
            state = 0;
            isMove = false;
            if (HF_WIRED(googleObject)) googleObject->setActive(false);
        }
    }
}

}  // namespace game
