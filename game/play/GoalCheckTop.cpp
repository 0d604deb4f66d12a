/*
 * Arms the goal counter with the ball that enters the upper trigger and shakes the net. The
 * counter is told first, so a goal can still count where no net animator is wired.
 */
#include "game/play/GoalCheckTop.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "game/play/GoalInCheck.h"

namespace game {

namespace {
constexpr const char* kShakeStates[] = {"Motion1", "Motion2", "Motion3"};
}

void GoalCheckTop::onTriggerEnter(hf::Collider& other) {
    if (!other.gameObject().compareTag("Ball")) return;
    GoalInCheck* counter = gameObject().getComponentInChildren<GoalInCheck>(true);
    if (!counter) counter = scene().findObjectOfType<GoalInCheck>(true);
    if (counter) counter->ExpectedCollider(&other);
    hf::Animator* anim = Net ? Net->getComponent<hf::Animator>() : nullptr;
    if (!anim) return;
    // From rest the shake is chosen through the animator's parameters; during a shake a state is
    // played directly, which cuts the running one short.
    if (anim->getInteger("MotionKind") == 0) {
        anim->setBool("IsDouble", false);
        anim->setInteger("MotionKind", engine().random().range(1, 3));
    } else {
        anim->setBool("IsDouble", true);
        anim->play(kShakeStates[engine().random().range(0, 2)]);
    }
}

}  // namespace game
