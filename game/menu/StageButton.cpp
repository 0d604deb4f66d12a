/*
 * Chooses a stage button's look by comparing its kind with the stored iOpenStage. ImageSetting()
 * makes the choice, and scoreLook() and unlockLook() switch the child objects and the picture
 * together. It switches tapping off for kinds out of reach but not on again; StageSelectManager
 * does that after an unlock.
 */
#include "game/menu/StageButton.h"

#include "engine/core/Wiring.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/StageTable.h"
#include "game/state/hDataManager.h"

namespace game {

void StageButton::awake() {
    if (!buttonImage) buttonImage = getComponent<hf::Image>();
    if (!button) button = getComponent<hf::Button>();
    ImageSetting();
}

void StageButton::onEnable() {
    ImageSetting();
}

void StageButton::showBestScore() {
    if (!bestScore) return;
    if (auto* text = bestScore->getComponent<hf::Text>())
        text->setText(StageTable::plain(StageTable::bestScore(hDataManager::getInstance(scene()), kind_)));
}

void StageButton::scoreLook() {
    showBestScore();
    if (HF_WIRED(bestScore)) bestScore->setActive(true);
    if (HF_WIRED(StageNumText)) StageNumText->setActive(true);
    if (HF_WIRED(openPrice)) openPrice->setActive(false);
    if (buttonImage) buttonImage->setSprite(kScoreLook);
}

void StageButton::unlockLook() {
    if (HF_WIRED(bestScore)) bestScore->setActive(false);
    if (HF_WIRED(StageNumText)) StageNumText->setActive(false);
    if (HF_WIRED(openPrice)) openPrice->setActive(true);
    if (buttonImage) buttonImage->setSprite(kUnlockLook);
}

void StageButton::ImageSetting() {
    const int open = hDataManager::getInstance(scene()).iOpenStage;
    // The first kind needs no unlocking, so only its score and number are refreshed.
    if (kind_ == StageTable::kFirstKind) {
        showBestScore();
        if (HF_WIRED(StageNumText)) StageNumText->setActive(true);
        return;
    }
    // With iOpenStage at 3, kinds 2 and 3 take the score look, kind 4 the unlock look, and kinds 5
    // and 6 cannot be tapped.
    if (open >= kind_) {
        scoreLook();
    } else if (kind_ == 2) {
        // Kind 2 keeps the look the screen gives it: the unlock look, tappable.
    } else if (open == kind_ - 1) {
        unlockLook();
    } else if (button) {
        button->setInteractable(false);
    }
}

}  // namespace game
