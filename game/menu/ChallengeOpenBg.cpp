/*
 * Fills the unlock view from the stage table; the range check comes first because the kind then
 * picks the table row.
 */
#include "game/menu/ChallengeOpenBg.h"

#include "engine/core/Wiring.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/StageTable.h"

namespace game {

void ChallengeOpenBg::SetPopup(int stageKind) {
    if (!StageTable::isKind(stageKind)) return;
    if (HF_WIRED(ThemaImg)) ThemaImg->setSprite(StageTable::row(stageKind).popupPicture);
    if (HF_WIRED(CostText)) CostText->setText(StageTable::row(stageKind).priceText);
}

}  // namespace game
