// Animator: parameters, transitions on an integer, finished states returning to the default
// state, play() and state-exit callbacks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "support/TempDir.h"

namespace {

// Steps an Animator through fixed frames and checks which state it is in and which exits it
// reports. The fixture gives it a default state of length 0, a half-second state and a looping
// one-second state, with one transition that fires when the integer Kind is 1. The exit callback
// logs the state and clears Kind, so the transition does not match again on return to the default.
struct AnimatorFixture : ::testing::Test {
    testing_support::TempDir dir;
    hf::Engine engine{[this] {
        hf::EngineConfig c;
        c.dataDir = dir.path();
        return c;
    }()};
    hf::Animator& anim = engine.scene().createObject("Net").addComponent<hf::Animator>();
    std::vector<std::string> exits;

    AnimatorFixture() {
        anim.addState("Idle", 0);
        anim.addState("Shake", 0.5f);
        anim.addState("Spin", 1.0f, true);
        anim.addTransition("Idle", "Shake", "Kind", 1);
        anim.onStateExit("Shake", [this](hf::Animator& a, const std::string& s) {
            exits.push_back(s);
            a.setInteger("Kind", 0);
        });
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 60);
    }
};

TEST_F(AnimatorFixture, ParametersDefaultToZeroAndFalse) {
    EXPECT_EQ(anim.getInteger("Missing"), 0);
    EXPECT_FALSE(anim.getBool("Missing"));
    anim.setBool("IsDouble", true);
    EXPECT_TRUE(anim.getBool("IsDouble"));
    EXPECT_EQ(anim.currentState(), "Idle");
}

TEST_F(AnimatorFixture, IntegerStartsAStateThatEndsBackInTheDefault) {
    // The transition is taken inside setInteger(), before any frame runs.
    anim.setInteger("Kind", 1);
    EXPECT_EQ(anim.currentState(), "Shake");
    // 20 frames are 0.33 s, short of the 0.5 s length; 15 more make 0.58 s and end it.
    frames(20);
    EXPECT_EQ(anim.currentState(), "Shake");
    frames(15);
    EXPECT_EQ(anim.currentState(), "Idle");
    EXPECT_EQ(exits, std::vector<std::string>{"Shake"});
    EXPECT_EQ(anim.getInteger("Kind"), 0);
}

TEST_F(AnimatorFixture, PlayRestartsAndExitsTheCurrentState) {
    anim.setInteger("Kind", 1);
    frames(10);
    // Playing the state already running still counts as leaving it: one exit, and the time
    // restarts from zero.
    anim.play("Shake");
    EXPECT_EQ(exits.size(), 1u);
    EXPECT_FLOAT_EQ(anim.stateTime(), 0.0f);
    anim.play("Spin");
    frames(200);
    EXPECT_EQ(anim.currentState(), "Spin");  // loops
    EXPECT_EQ(exits.size(), 2u);
    anim.play("NoSuchState");
    EXPECT_EQ(anim.currentState(), "Spin");
}

}  // namespace
