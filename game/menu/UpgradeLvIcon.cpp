/*
 * Reads the level through a member pointer, so one TransImage serves whichever store field was
 * passed in.
 */
#include "game/menu/UpgradeLvIcon.h"

#include "engine/ui/Image.h"
#include "game/state/hDataManager.h"

namespace game {

void UpgradeLvIcon::TransImage() {
    if (!image) image = getComponent<hf::Image>();
    const int level = hDataManager::getInstance(scene()).*level_;
    // With 3 pictures, level 3 stops here.
    if (!image || level < 0 || level >= static_cast<int>(pictures_.size())) return;
    image->setSprite(pictures_[static_cast<std::size_t>(level)]);
}

}  // namespace game
