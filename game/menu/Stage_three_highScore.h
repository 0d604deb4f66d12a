#pragma once
// Stage_three_highScore: the stage button of kind 3 (see StageButton for its looks).

#include "game/menu/StageButton.h"

namespace game {

class Stage_three_highScore : public StageButton {
public:
    Stage_three_highScore() : StageButton(3) {}
};

}  // namespace game
