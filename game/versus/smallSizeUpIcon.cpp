/*
 * Turns iRimSizeUP into a picture name once at start, so a level bought later is not shown by this
 * object.
 */
#include "game/versus/smallSizeUpIcon.h"

#include "engine/ui/Image.h"
#include "game/state/hDataManager.h"
#include "game/versus/VersusTable.h"

namespace game {

void smallSizeUpIcon::start() {
    const std::string picture = VersusTable::SizeUpPicture(hDataManager::getInstance(scene()).iRimSizeUP);
    if (auto* image = getComponent<hf::Image>(); image && !picture.empty()) image->setSprite(picture);
}

}  // namespace game
