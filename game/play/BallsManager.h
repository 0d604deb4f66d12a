#pragma once
// BallsManager: the one fact the balls of a scene share: whether some ball is held. One per scene,
// found or created by Instance().

#include "engine/core/Component.h"

namespace game {

class BallsManager : public hf::Component {
public:
    static BallsManager& Instance(hf::Scene& scene);
    bool _isCatch = false;
};

}  // namespace game
