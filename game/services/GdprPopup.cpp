/*
 * Switches between the two pages and hands the player's choice to GdprManager, which stores it
 * before the popup hides or the program is asked to quit.
 */
#include "game/services/GdprPopup.h"

#include "engine/core/Engine.h"
#include "game/services/GdprManager.h"

namespace game {

void GdprPopup::onEnable() {
    if (_firstPage) _firstPage->setActive(true);
    if (_secondPage) _secondPage->setActive(false);
}

void GdprPopup::update() {
    // Leaving by the back key stores no choice: whatever was recorded before stays.
    if (engine().input().takeBack()) closePopup();
}

void GdprPopup::viewSeconePage() {
    if (_firstPage) _firstPage->setActive(false);
    if (_secondPage) _secondPage->setActive(true);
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
