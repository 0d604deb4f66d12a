/*
 * Applies the look once, in awake; ApplyRimLook adds to the scale, so repeating it would grow the
 * ring again.
 */
#include "game/versus/OppRimTexture.h"

#include "game/state/hDataManager.h"
#include "game/versus/VersusTable.h"

namespace game {

void OppRimTexture::awake() {
    VersusTable::ApplyRimLook(gameObject(), hDataManager::getInstance(scene()).iOppRimUp);
}

}  // namespace game
