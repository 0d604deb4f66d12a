#pragma once
// StageStartBanner: the level's goal at its start, over the start gate: the level number, the
// target score and the seconds the level gives ("LEVEL 1", "TARGET 30", "TIME 40"), from the
// store as the level was written. It shrinks away as the gate swings open.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hf {
class Text;
}

namespace game {

class StageStartBanner : public hf::Component {
public:
    static constexpr float kShrinkSeconds = 0.3f;

    hf::Ref<hf::Text> levelText, targetText, timeText;  // the numbers under their labels

protected:
    void start() override;
    void update() override;

private:
    bool leaving_ = false;
};

}  // namespace game
