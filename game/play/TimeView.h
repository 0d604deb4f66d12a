#pragma once
// TimeView: the scoreboard's clock: whole seconds left (trunc of fLeftTime) in at least two
// digits (9.7 shows as "09"), every frame.

#include <string>

#include "engine/core/Component.h"

namespace game {

class TimeView : public hf::Component {
protected:
    void start() override;
    void update() override;

private:
    int seconds_ = 0;
    std::string digits_;  // seconds_ formatted; redone only when the whole seconds change
};

}  // namespace game
