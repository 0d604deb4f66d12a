/*
 * Turns the consent manager's two flags into one of three outcomes, testing the checking flag
 * first: keep the indicator turning, show the popup, or load the next scene. start applies them
 * once and update polls them again, so a check that ends later is still noticed. Agreeing and
 * needing no consent both end in moveOn, whose left_ flag lets the load be requested once.
 */
#include "game/scenes/GdprScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Wiring.h"
#include "game/scenes/IntroManager.h"
#include "game/services/GdprManager.h"

namespace game {

void GdprScene::start() {
    if (HF_WIRED(_closeBt)) _closeBt->setActive(true);
    GdprManager& gdpr = GdprManager::Instance(scene());
    if (gdpr.isGdprIpChecking) {
        if (HF_WIRED(_loadingImg)) _loadingImg->setActive(true);
        if (HF_WIRED(_gdprPopup)) _gdprPopup->setActive(false);
    } else if (gdpr.isGdprPopOn) {
        if (HF_WIRED(_loadingImg)) _loadingImg->setActive(false);
        if (HF_WIRED(_gdprPopup)) _gdprPopup->setActive(true);
    } else {
        moveOn();
    }
}

void GdprScene::update() {
    if (left_) return;
    GdprManager& gdpr = GdprManager::Instance(scene());
    if (_loadingImg && _loadingImg->activeSelf())
        _loadingImg->transform().rotate({0, 0, kSpinDegreesPerSecond * engine().time().deltaTime});
    if (gdpr.isGdprIpChecking) return;
    if (HF_WIRED(_loadingImg)) _loadingImg->setActive(false);
    if (gdpr.isGdprPopOn) {
        if (_gdprPopup && !_gdprPopup->activeSelf()) _gdprPopup->setActive(true);
    } else {
        moveOn();
    }
}

void GdprScene::moveOn() {
    if (left_) return;
    // Set before the load, so a later update or another press of agree returns early instead of
    // requesting the scene again.
    left_ = true;
    engine().scenes().load(IntroManager::sceneAfterConsent(scene()));
}

void GdprScene::setAgree() {
    GdprManager::Instance(scene()).setAgree();
    moveOn();
}

void GdprScene::setDisagree() {
    engine().requestQuit();
}

void GdprScene::viewDetail() {
    GdprManager::Instance(scene()).goDetailView();
}

}  // namespace game
