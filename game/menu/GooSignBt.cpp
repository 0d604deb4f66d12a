/*
 * Shows one of two pictures by the stored sign-in flag and makes the visible one the button's
 * target image, so press effects land on what the player sees.
 */
#include "game/menu/GooSignBt.h"

#include "engine/core/Wiring.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/state/hDataManager.h"

namespace game {

void GooSignBt::refresh() {
    const bool signedIn = hDataManager::getInstance(scene()).bIsGoogleSign;
    if (HF_WIRED(gooSignInImg)) gooSignInImg->setActive(!signedIn);
    if (HF_WIRED(gooSignOutImg)) gooSignOutImg->setActive(signedIn);
    hf::GameObject* shown = signedIn ? gooSignOutImg.get() : gooSignInImg.get();
    if (auto* button = getComponent<hf::Button>(); button && shown)
        button->setTargetImage(shown->getComponent<hf::Image>());
}

}  // namespace game
