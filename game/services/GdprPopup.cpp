#include "game/services/GdprPopup.h"

#include "engine/core/Engine.h"
#include "engine/core/Wiring.h"
#include "game/services/GdprManager.h"

namespace game {

void GdprPopup::onEnable() {
    if (HF_WIRED(_firstPage)) _firstPage->setActive(true);
    if (HF_WIRED(_secondPage)) _secondPage->setActive(false);
}

void GdprPopup::update() {
    if (engine().input().takeBack()) closePopup();
}

void GdprPopup::viewSeconePage() {
    if (HF_WIRED(_firstPage)) _firstPage->setActive(false);
    if (HF_WIRED(_secondPage)) _secondPage->setActive(true);
}

void GdprPopup::setAgree() {
    GdprManager::Instance(scene()).setAgree();
    closePopup();
}

void GdprPopup::setDisagree() {
    GdprManager::Instance(scene()).setDisAgree();
    engine().requestQuit();
}

void GdprPopup::viewDetail() {
    GdprManager::Instance(scene()).goDetailView();
}

void GdprPopup::closePopup() {
    gameObject().setActive(false);
}

}  // namespace game
