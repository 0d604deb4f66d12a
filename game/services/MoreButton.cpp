/*
 * Routes a button's click by its type: game and more buttons send the host a message, while the
 * start button loads the main menu through the engine.
 */
#include "game/services/MoreButton.h"

#include "engine/core/Engine.h"
#include "game/host/MSG_KIND.h"
#include "game/host/hNetworkMessage.h"
#include "game/state/SCENENUM.h"

namespace game {

void MoreButton::OnClick() {
    hNetworkMessage& host = hNetworkMessage::getInstance(scene());
    switch (_type) {
        case GAME: host.JniMessageStr(MSG_MOREGAME, packageInfo); break;
        case MORE: host.JniMessage(MSG_GTOLVANELINK, 0); break;
        case START: engine().scenes().load(Scene_MainMenu); break;
    }
}

}  // namespace game
