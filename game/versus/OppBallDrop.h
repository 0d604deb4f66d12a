#pragma once
// OppBallDrop: the opponent's baskets made visible on their hoop. Each time the opponent's score
// (iEnemyScore) rises, whether the computer or a human scored, a ball drops through the
// opponent's ring and net and disappears below. For show only: the ball has no body and touches
// nothing. Sits on the opponent's hoop; the scene builder gives it the ball to drop.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hf {
class GameObject;
}

namespace game {

class OppBallDrop : public hf::Component {
public:
    static constexpr float kDropSeconds = 0.55f;
    static constexpr float kStartY = 2.4f;  // above the ring, in the hoop's units
    static constexpr float kEndY = -2.2f;   // below the net

    hf::Ref<hf::GameObject> ball;  // a child of the hoop, hidden between drops

    int drops() const { return drops_; }
    bool dropping() const { return elapsed_ >= 0; }

protected:
    void start() override;
    void update() override;

private:
    int lastScore_ = 0;
    int drops_ = 0;
    float elapsed_ = -1;  // seconds into the current drop; -1 between drops
};

}  // namespace game
