/*
 * Turns iBonusCoinUP into a picture name once at start, so a level bought later is not shown by
 * this object.
 */
#include "game/versus/smallBonusUpIcon.h"

#include "engine/ui/Image.h"
#include "game/state/hDataManager.h"
#include "game/versus/VersusTable.h"

namespace game {

void smallBonusUpIcon::start() {
    const std::string picture = VersusTable::BonusUpPicture(hDataManager::getInstance(scene()).iBonusCoinUP);
    if (auto* image = getComponent<hf::Image>(); image && !picture.empty()) image->setSprite(picture);
}

}  // namespace game
