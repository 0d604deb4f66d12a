#pragma once
// GoalCheckTop: the upper trigger volume at the ring. A ball entering it becomes the goal
// counter's expected ball, and the net shakes (a second shake while one plays starts at once).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class GoalInCheck;

class GoalCheckTop : public hf::Component {
public:
    hf::Ref<hf::GameObject> Net;  // carries the net's Animator

    void onTriggerEnter(hf::Collider& other) override;
};

}  // namespace game
