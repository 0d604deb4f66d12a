/*
 * Builds the net's shake states and ends each shake. A nonzero "MotionKind" leads from "Idle" to
 * one shake state, and awake() hooks each state's exit to write 0 again, so the same value does
 * not start another shake.
 */
#include "game/play/GoalMotion.h"

#include <string>

#include "engine/anim/Animator.h"

namespace game {

namespace {
constexpr float kShakeSeconds = 0.5f;
constexpr const char* kShakeStates[] = {"Motion1", "Motion2", "Motion3"};
}  // namespace

void GoalMotion::buildNetAnimator(hf::GameObject& net) {
    hf::Animator* anim = net.getComponent<hf::Animator>();
    if (!anim) anim = &net.addComponent<hf::Animator>();
    anim->addState("Idle", 0);
    anim->setDefaultState("Idle");
    for (int i = 0; i < 3; ++i) {
        anim->addState(kShakeStates[i], kShakeSeconds);
        // The i + 1 keeps 0 free for no shake: "MotionKind" 2 picks kShakeStates[1], "Motion2".
        anim->addTransition("Idle", kShakeStates[i], "MotionKind", i + 1);
    }
    anim->setInteger("MotionKind", 0);
    anim->setBool("IsDouble", false);
}

void GoalMotion::awake() {
    hf::Animator* anim = getComponent<hf::Animator>();
    if (!anim) return;
    for (const char* state : kShakeStates)
        anim->onStateExit(state, [](hf::Animator& a, const std::string&) { a.setInteger("MotionKind", 0); });
}

}  // namespace game
