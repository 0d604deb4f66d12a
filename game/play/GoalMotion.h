#pragma once
// GoalMotion: ends a net shake. Attached to the net's Animator states "Motion1".."Motion3": when
// one of them exits it sets "MotionKind" back to 0 (idle).

#include "engine/core/Component.h"

namespace game {

class GoalMotion : public hf::Component {
public:
    // Idle and the three shake states with their transitions, on the net's Animator.
    static void buildNetAnimator(hf::GameObject& net);

protected:
    void awake() override;
};

}  // namespace game
