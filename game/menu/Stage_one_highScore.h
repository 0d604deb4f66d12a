#pragma once
// Stage_one_highScore: the stage button of kind 1, always open; it shows its best score in
// BestScore and its stage number.

#include "game/menu/StageButton.h"

namespace game {

class Stage_one_highScore : public StageButton {
public:
    Stage_one_highScore() : StageButton(1) {}
    // The kind-1 button calls its best-score text BestScore.
    hf::Ref<hf::GameObject>& BestScore = bestScore;
};

}  // namespace game
