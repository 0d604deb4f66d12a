#pragma once
// Stage_two_highScore: the stage button of kind 2 (see StageButton for its looks).

#include "game/menu/StageButton.h"

namespace game {

class Stage_two_highScore : public StageButton {
public:
    Stage_two_highScore() : StageButton(2) {}
};

}  // namespace game
