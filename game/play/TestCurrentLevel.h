#pragma once
// TestCurrentLevel: a debugging label "StageLevel : " and the level number, set on the first frame.

#include "engine/core/Component.h"

namespace game {

class TestCurrentLevel : public hf::Component {
protected:
    void start() override;
};

}  // namespace game
