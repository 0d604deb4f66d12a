#pragma once
// RimMove_m: the player's rim on the versus court. It stands still until the player has 30
// points, then slides 1.2 units either side of its home along x at 2 x fRimSpeed units a
// second, starting in a random direction. Its look follows the rim upgrade; its sound source
// plays when a thrown ball hits it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class GoalInCheck;

class RimMove_m : public hf::Component {
public:
    static constexpr int kMoveFromScore = 30;
    static constexpr float kSpeed = 2.0f;
    static constexpr float kReach = 1.2f;
    static constexpr float kSnap = 0.01f;

    hf::Ref<GoalInCheck> _score;
    int _moveDirection = 0;  // 0 toward +x, 1 toward -x
    hf::Vec3 saveCenter;
    hf::Ref<hf::GameObject> _rimCenter;
    hf::Ref<hf::GameObject> Ring;  // the ring that takes the rim look

protected:
    void awake() override;
    void start() override;
    void update() override;
};

}  // namespace game
