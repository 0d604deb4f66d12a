#pragma once
// Stage_six_highScore: the stage button of kind 6 (see StageButton for its looks).

#include "game/menu/StageButton.h"

namespace game {

class Stage_six_highScore : public StageButton {
public:
    Stage_six_highScore() : StageButton(6) {}
};

}  // namespace game
