#pragma once
// DiaContinuePrice: the continue offer's price text. Each time it is shown it sets continueCost
// by diaContinueCount (400 for 0 or 1, 600, 800, then 1000 diamonds) and shows it with commas.

#include "engine/core/Component.h"

namespace game {

class DiaContinuePrice : public hf::Component {
protected:
    void onEnable() override;
};

}  // namespace game
