/*
 * Switches the cancel button and runs the wait as a sequence, so AIModeMulti returns at once while
 * aiTimer calls the bridge later.
 */
#include "game/versus/MultiWaitingPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/Wiring.h"
#include "game/host/hNetworkMessage.h"

namespace game {

void MultiWaitingPanel::activeChange(bool bActive) {
    if (HF_WIRED(_cancelBt)) _cancelBt->setActive(bActive);
}

void MultiWaitingPanel::AIModeMulti() {
    startSequence(aiTimer());
}

hf::Sequence MultiWaitingPanel::aiTimer() {
    co_await hf::waitSeconds(kAIWaitSeconds);
    hNetworkMessage::getInstance(scene()).NativeMatchingFail("abc");
}

}  // namespace game
