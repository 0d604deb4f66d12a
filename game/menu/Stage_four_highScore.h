#pragma once
// Stage_four_highScore: the stage button of kind 4 (see StageButton for its looks).

#include "game/menu/StageButton.h"

namespace game {

class Stage_four_highScore : public StageButton {
public:
    Stage_four_highScore() : StageButton(4) {}
};

}  // namespace game
