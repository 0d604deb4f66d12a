/*
 * Fills clips_ with the music of kinds 1 to 6 at index kind - 1, then plays the current kind's
 * music if sound is on.
 */
#include "game/play/IngameBgm.h"

#include "game/play/SoundManager.h"
#include "game/state/hDataManager.h"

namespace game {

void IngameBgm::awake() {
    for (int kind = 1; kind <= 6; ++kind) clips_[static_cast<std::size_t>(kind - 1)] = SoundManager::StageMusic(kind);
    hDataManager& store = hDataManager::getInstance(scene());
    _Bgm = SoundManager::StageMusic(store.iStageKind);
    if (store.bIsSound) SoundManager::Instance(scene()).PlayBGM(_Bgm);
}

}  // namespace game
