#pragma once
// ScoreView: the scoreboard's score counter: the level's running score in at least three
// digits (7 shows as "007"), set on the first frame and on every basket (ScoreReText).

#include "engine/core/Component.h"

namespace game {

class ScoreView : public hf::Component {
public:
    void ScoreReText();

protected:
    void start() override;
};

}  // namespace game
