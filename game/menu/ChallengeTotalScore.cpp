/*
 * Writes the total of the stage best scores once, into the wired text or else the one on its own
 * object.
 */
#include "game/menu/ChallengeTotalScore.h"

#include "engine/core/Wiring.h"
#include "engine/ui/Text.h"
#include "game/menu/StageTable.h"
#include "game/state/hDataManager.h"

namespace game {

void ChallengeTotalScore::start() {
    if (!text) text = getComponent<hf::Text>();
    if (HF_WIRED(text))
        text->setText(StageTable::plain(StageTable::totalBestScore(hDataManager::getInstance(scene()))));
}

}  // namespace game
