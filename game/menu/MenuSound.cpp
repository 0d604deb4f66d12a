/*
 * Gates each menu sound on the stored sound switch, read afresh per call, and plays it at full
 * volume without looping.
 */
#include "game/menu/MenuSound.h"

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "game/state/hDataManager.h"

namespace game {

bool MenuSound::play(hf::Component& from, const std::string& clip) {
    if (!hDataManager::getInstance(from.scene()).bIsSound) return false;
    from.engine().audio().play(clip, 1.0f, false);
    return true;
}

}  // namespace game
