#pragma once
// ResultCoin: the result popup's base coins: iGoalCount x the stage kind's coin rate, every frame.

#include "engine/core/Component.h"

namespace game {

class ResultCoin : public hf::Component {
protected:
    void update() override;
};

}  // namespace game
