/*
 * Puts the player's name, resolved by VersusTable and cut to six characters plus dots, into the
 * text on the same object.
 */
#include "game/versus/MultiWaitingMyName.h"

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/state/hDataManager.h"
#include "game/versus/VersusTable.h"

namespace game {

void MultiWaitingMyName::onEnable() {
    if (auto* text = getComponent<hf::Text>())
        text->setText(
            VersusTable::ShortName(VersusTable::MyName(engine(), hDataManager::getInstance(scene())), kNameKeep));
}

}  // namespace game
