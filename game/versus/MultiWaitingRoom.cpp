/*
 * Sends MSG_MULTIGAME through the bridge in awake, then waits for the host to call the two text
 * setters, which Register publishes as entry points under these names.
 */
#include "game/versus/MultiWaitingRoom.h"

#include "engine/core/Wiring.h"
#include "engine/ui/Text.h"
#include "game/host/MSG_KIND.h"
#include "game/host/hNetworkMessage.h"

namespace game {

void MultiWaitingRoom::awake() {
    hNetworkMessage::getInstance(scene()).JniMessage(MSG_MULTIGAME, 0, 0);
}

void MultiWaitingRoom::MyIdChange(const std::string& str) {
    if (HF_WIRED(MyIdText)) MyIdText->setText("MyID : " + str);
}

void MultiWaitingRoom::MyNationChange(const std::string& str) {
    if (HF_WIRED(MyNationText)) MyNationText->setText("MyNation : " + str);
}

}  // namespace game
