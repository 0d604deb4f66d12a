#pragma once
// Stage_five_highScore: the stage button of kind 5 (see StageButton for its looks).

#include "game/menu/StageButton.h"

namespace game {

class Stage_five_highScore : public StageButton {
public:
    Stage_five_highScore() : StageButton(5) {}
};

}  // namespace game
