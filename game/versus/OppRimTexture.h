#pragma once
// OppRimTexture: the opponent's rim beside the court. It takes the look of the opponent's rim
// level when created and never moves.

#include "engine/core/Component.h"

namespace game {

class OppRimTexture : public hf::Component {
protected:
    void awake() override;
};

}  // namespace game
