#pragma once
// TimeView: the scoreboard's clock: whole seconds left (trunc of fLeftTime) in at least two
// digits (9.7 shows as "09"), every frame.

#include "engine/core/Component.h"

namespace game {

class TimeView : public hf::Component {
protected:
    void start() override;
    void update() override;
};

}  // namespace game
