/*
 * Maps stage kinds to the wired buttons and has each one redo its own image.
 */
#include "game/menu/buttomImgChange.h"

#include "game/menu/StageButton.h"

namespace game {

void buttomImgChange::onEnable() {
    ButtonImageSet();
}

StageButton* buttomImgChange::button(int kind) const {
    switch (kind) {
        case 1: return stageOneButton.get();
        case 2: return stageTwoButton.get();
        case 3: return stageThreeButton.get();
        case 4: return stageFourButton.get();
        case 5: return stageFiveButton.get();
        case 6: return stageSixButton.get();
        default: return nullptr;
    }
}

void buttomImgChange::ButtonImageSet() {
    // An unwired button comes back null and is skipped, so the others still refresh.
    for (int kind = 1; kind <= 6; ++kind)
        if (StageButton* b = button(kind)) b->ImageSetting();
}

}  // namespace game
