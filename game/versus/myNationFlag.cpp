/*
 * Reads sNation once at start, so a nation stored later does not change a flag already shown by
 * this object.
 */
#include "game/versus/myNationFlag.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "game/state/hDataManager.h"
#include "game/versus/VersusTable.h"

namespace game {

void myNationFlag::start() {
    if (auto* image = getComponent<hf::Image>())
        image->setSprite(VersusTable::FlagPicture(engine(), hDataManager::getInstance(scene()).sNation));
}

}  // namespace game
