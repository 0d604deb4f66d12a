#pragma once
// ResultBonusCoin: the result popup's bonus coins of the coin-bonus upgrade, "+ " and the amount,
// every frame.

#include "engine/core/Component.h"

namespace game {

class ResultBonusCoin : public hf::Component {
protected:
    void update() override;
};

}  // namespace game
