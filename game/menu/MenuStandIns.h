#pragma once
// MenuStandIns: the answers the main menu asks of parts built later (the
// cross-promotion, consent and more-games services), given as they are when the
// host has configured nothing. This is the one place later work replaces.

#include <string>

namespace hf {
class Component;
class GameObject;
class Scene;
}  // namespace hf

namespace game {

class MenuStandIns {
public:
    // CrossManager.getCrossOn: no cross-promotion entries were configured, so it is off.
    static bool getCrossOn(hf::Scene&) { return false; }
    // GdprManager.isGDPROptionBtnOn: a player from "CN" is asked for no consent, so no button.
    static bool isGDPROptionBtnOn(hf::Scene&) { return false; }
    // MoreManager.isMoreViewOk: no more-games wall was configured.
    static bool isMoreViewOk(hf::Scene&) { return false; }

    // CrossPopup.ClosePopup: hides the cross-promotion popup.
    static void CrossPopupClose(hf::GameObject& crossPopup);
};

}  // namespace game
