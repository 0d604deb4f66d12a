#include "game/menu/MenuStandIns.h"

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "game/state/hDataManager.h"

namespace game {

void MenuStandIns::MultiRestartCheck(hf::Scene& scene) {
    hDataManager::getInstance(scene).bMultiReStart = false;
}

void MenuStandIns::MultiCancelBt(hf::GameObject& waitingPanel) {
    waitingPanel.setActive(false);
}

void MenuStandIns::CrossPopupClose(hf::GameObject& crossPopup) {
    crossPopup.setActive(false);
}

int MenuStandIns::PlayBGM(hf::Component& from, const std::string& clip, int playingVoice) {
    hf::AudioBackend& audio = from.engine().audio();
    if (playingVoice != 0 && audio.playing(playingVoice)) return playingVoice;
    return audio.play(clip, 1.0f, true);
}

void MenuStandIns::SetMute(hf::Component& from, bool mute, int& playingVoice) {
    if (!mute || playingVoice == 0) return;
    from.engine().audio().stop(playingVoice);
    playingVoice = 0;
}

}  // namespace game
