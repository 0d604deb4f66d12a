#pragma once
// MenuSound: the main menu's sound clips and the one rule every menu sound follows: it plays only
// while the store's bIsSound is on at the moment of playing.

#include <string>

namespace hf {
class Component;
}

namespace game {

class MenuSound {
public:
    static constexpr const char* kButtonSound = "Audio/1";       // buttonSound, every click
    static constexpr const char* kPopupOpenSound = "Audio/10";   // pupupOpenSound, the alert
    static constexpr const char* kUnlockFailSound = "Audio/10";  // unLockFail: the alert as well
    static constexpr const char* kUpgradeSound = "Audio/upgrade";
    static constexpr const char* kGiftOpenSound = "Audio/gift_open";
    static constexpr const char* kMenuMusic = "Audio/menu";  // the clip held by _Bgm

    // Plays `clip` once on the engine's audio when bIsSound is on; false when it stayed silent.
    static bool play(hf::Component& from, const std::string& clip);
};

}  // namespace game
