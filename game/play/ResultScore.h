#pragma once
// ResultScore: the result popup's score: the level's running score, every frame.

#include "engine/core/Component.h"

namespace game {

class ResultScore : public hf::Component {
protected:
    void update() override;
};

}  // namespace game
