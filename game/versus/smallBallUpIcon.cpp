/*
 * Turns iBallNumUP into a picture name once at start, so a level bought later is not shown by this
 * object.
 */
#include "game/versus/smallBallUpIcon.h"

#include "engine/ui/Image.h"
#include "game/state/hDataManager.h"
#include "game/versus/VersusTable.h"

namespace game {

void smallBallUpIcon::start() {
    const std::string picture = VersusTable::BallUpPicture(hDataManager::getInstance(scene()).iBallNumUP);
    if (auto* image = getComponent<hf::Image>(); image && !picture.empty()) image->setSprite(picture);
}

}  // namespace game
