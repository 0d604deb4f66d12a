#pragma once
// MenuStandIns: the answers the main menu asks of parts built later (the versus entry, the
// cross-promotion, consent and more-games services, the music player), given as they are when the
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

    // StageSelectManager.MultiRestartCheck: clears a pending versus restart. Running the versus
    // stage button of iStageKind arrives with the versus entry.
    static void MultiRestartCheck(hf::Scene& scene);
    // StageSelectManager.MultiCancelBt: hides the versus waiting panel (the click and
    // MSG_MULTICANCEL arrive with the versus entry).
    static void MultiCancelBt(hf::GameObject& waitingPanel);
    // CrossPopup.ClosePopup: hides the cross-promotion popup.
    static void CrossPopupClose(hf::GameObject& crossPopup);

    // SoundManager.PlayBGM / SetMute, for the menu music only: the menu keeps the voice it
    // started and stops it when it closes.
    static int PlayBGM(hf::Component& from, const std::string& clip, int playingVoice);
    static void SetMute(hf::Component& from, bool mute, int& playingVoice);
};

}  // namespace game
