/*
 * Fills the start view from the stage table and the store's best score. The kind is recorded only
 * after the range check, so a rejected one leaves iStageNum as it was.
 */
#include "game/menu/ChallengeStartBg.h"

#include "engine/core/Wiring.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/StageTable.h"
#include "game/state/hDataManager.h"

namespace game {

void ChallengeStartBg::SetPopup(int stageKind) {
    if (!StageTable::isKind(stageKind)) return;
    iStageNum = stageKind;
    if (HF_WIRED(themaImg)) themaImg->setSprite(StageTable::row(stageKind).popupPicture);
    if (HighScoreText)
        HighScoreText->setText(StageTable::plain(StageTable::bestScore(hDataManager::getInstance(scene()), stageKind)));
}

}  // namespace game
