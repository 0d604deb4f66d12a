// The moving rim: the start delay, readiness at 40/60/80 percent of the target, each pattern's
// actions, snaps and turns, the freeze at time-out and the rim sizes by upgrade level.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "game/play/GoalInCheck.h"
#include "game/play/RimScript.h"
#include "game/state/hDataManager.h"
#include "support/GameHarness.h"

namespace {

using game::RimScript;

struct RimScene {
    testing_support::GameHarness harness;
    RimScript* rim = nullptr;
    game::GoalInCheck* counter = nullptr;
    hf::GameObject* ring = nullptr;

    // `carried` is the score brought into the level. Against the target of 30, the 40, 60 and 80
    // percent marks fall at 12, 18 and 24, the numbers used throughout these tests.
    RimScene(int stageKind, int carried, std::function<void(game::hDataManager&)> setup = {}) {
        hf::Scene& scene = harness.scene();
        auto& store = game::hDataManager::getInstance(scene);
        harness.step(1);  // the store's first-frame step clears the game fields, as at the intro
        store.iStageKind = stageKind;
        store.iPurposeScore = 30;
        store.iSaveScore = carried;
        store.fLeftTime = 40;
        store.fRimSpeed = 0.4f;
        // Runs after the defaults, so it can override them, and before the rim is created, so the
        // rim starts with the changed values.
        if (setup) setup(store);
        scene.beginBuild();
        hf::GameObject& center = scene.createObject("RimCenter");
        counter = &scene.createObject("GoalInCheck").addComponent<game::GoalInCheck>();
        hf::GameObject& goal = scene.createObject("Goal");
        ring = &scene.createObject("Rim", &goal);
        ring->transform().setLocalScale({1, 1, 1});
        ring->addComponent<hf::MeshRenderer>();
        rim = &goal.addComponent<RimScript>();
        // Both references are set before endBuild(), so the rim is fully wired when the build
        // closes.
        rim->_rimCenter = &center;
        rim->Ring = ring;
        scene.endBuild();
    }
    hf::Vec3 pos() const { return rim->transform().position(); }
    hf::Engine& engine() { return harness.engine(); }
    // Steps frames until pred() holds (checked after each frame); false when maxFrames pass.
    bool runUntil(const std::function<bool()>& pred, int maxFrames = 6000) {
        // A frame is stepped before the first check, so a condition that already holds still costs
        // one frame.
        for (int i = 0; i < maxFrames; ++i) {
            harness.step(1);
            if (pred()) return true;
        }
        return false;
    }
    // Steps frames, calling check() after each.
    void run(int frames, const std::function<void()>& check) {
        for (int i = 0; i < frames; ++i) {
            harness.step(1);
            check();
        }
    }
};

// About 0.0133 units, so the way from the centre to the edge at 1.2 takes some 90 frames.
constexpr float kStep = 2 * 0.4f / 60;  // sweep step per frame at fRimSpeed 0.4
// Slightly more than two sweep steps (0.027), which leaves room for the overshoot of a frame that
// passes an edge before the rim turns.
constexpr float kEps = 0.03f;

TEST(RimScript, StandsStillForThreeSecondsThenMovesAndFreezesAtTimeOut) {
    for (int kind = 1; kind <= 6; ++kind) {
        SCOPED_TRACE(kind);
        RimScene s(kind, 12);  // 40 % of 30 already reached
        // One frame short of three seconds at 60 frames a second. The constructor's own step does
        // not count, because it runs before the rim exists.
        s.harness.step(179);
        EXPECT_EQ(s.pos(), (hf::Vec3{0, 0, 0}));
        EXPECT_FALSE(s.rim->moveStart());
        EXPECT_TRUE(s.rim->nextActionReady());  // readiness runs before the start
        // The start move picks a direction on one frame and sweeps from the next.
        ASSERT_TRUE(s.runUntil([&] { return s.rim->actionType() == 1; }, 4));
        EXPECT_TRUE(s.rim->moveStart());
        EXPECT_EQ(s.pos(), (hf::Vec3{0, 0, 0}));
        s.harness.step(1);
        // The direction is drawn at random, so the distance is compared without its sign.
        EXPECT_NEAR(std::fabs(s.pos().x), kStep, 1e-5f);
        EXPECT_EQ(s.pos().y, 0.0f);
        // The edge is noticed after it has been passed, hence one sweep step of allowance beyond
        // 1.2.
        s.run(300, [&] { EXPECT_LE(std::fabs(s.pos().x), 1.2f + kStep + 1e-4f); });
        game::hDataManager::getInstance(s.harness.scene()).fLeftTime = 0;
        // Read after the clock is zeroed but before the next step, so even one last move would
        // show.
        hf::Vec3 frozen = s.pos();
        s.harness.step(60);
        EXPECT_EQ(s.pos(), frozen);
    }
}

TEST(RimScript, WaitsForFortyPercentOfTheTarget) {
    // 11 of 30 is 36.7 percent, just under the mark; 12 is exactly 40.
    RimScene s(1, 11);
    // Five seconds, well past the start delay, so it is the score alone that holds the rim back.
    s.harness.step(300);
    EXPECT_EQ(s.pos(), (hf::Vec3{0, 0, 0}));
    EXPECT_EQ(s.rim->actionType(), 0);
    s.counter->Score = 12;
    s.harness.step(1);
    EXPECT_EQ(s.rim->actionType(), 1);
    s.harness.step(1);
    EXPECT_NEAR(std::fabs(s.pos().x), kStep, 1e-5f);
}

TEST(RimScript, StageKindZeroPlaysTheSquare) {
    RimScene s(0, 0);
    s.harness.step(1);
    EXPECT_EQ(s.rim->moveKind(), game::eMoveKind_6);
}

TEST(RimScript, PatternOneSweepsForTheRestOfTheLevel) {
    // With the whole target carried in, each readiness mark is already passed. Staying at action 1
    // therefore means that this pattern has no later action, not that it is still waiting.
    RimScene s(1, 30);
    int snaps = 0;
    s.run(1200, [&] {
        EXPECT_EQ(s.pos().y, 0.0f);
        if (s.pos() == hf::Vec3{0, 0, 0}) ++snaps;
    });
    EXPECT_EQ(s.rim->actionType(), 1);
    EXPECT_GE(snaps, 3);
    EXPECT_EQ(s.rim->moveCount(), 0);  // its snaps don't count
}

TEST(RimScript, PatternTwoSwitchesToVerticalSwingsAtACentreSnapThenMixes) {
    RimScene s(2, 12);
    // One second into the sweep. At 12 points the second action is not ready, so the pattern stays
    // at 1 until the score is raised.
    s.harness.step(240);
    EXPECT_EQ(s.rim->actionType(), 1);
    s.counter->Score = 18;
    ASSERT_TRUE(s.runUntil([&] { return s.rim->actionType() == 2; }));
    EXPECT_EQ(s.pos(), (hf::Vec3{0, 0, 0}));  // switched on the snap
    s.run(400, [&] {
        EXPECT_EQ(s.pos().x, 0.0f);
        // The vertical step is half the sweep step, 0.4 / 60 or about 0.0067, so the overshoot
        // allowed past 0.6 is smaller too.
        EXPECT_LE(std::fabs(s.pos().y), 0.6f + 0.4f / 60 + 1e-4f);
    });
    s.counter->Score = 24;
    ASSERT_TRUE(s.runUntil([&] { return s.rim->actionType() == 3; }));
    EXPECT_EQ(s.pos(), (hf::Vec3{0, 0, 0}));
    EXPECT_TRUE(s.rim->randomKind() == 0 || s.rim->randomKind() == 1);
}

TEST(RimScript, CarriedScoreSwitchesPatternTwoAtItsFirstSnap) {
    // 40 of 65 is 61.5 percent: past the second mark at 39 and short of the third at 52. The
    // second action is ready from the start but must still wait for a snap.
    RimScene s(2, 40, [](game::hDataManager& store) { store.iPurposeScore = 65; });
    s.harness.step(179);
    EXPECT_EQ(s.rim->actionType(), 0);
    ASSERT_TRUE(s.runUntil([&] { return s.rim->actionType() == 1; }, 4));
    // Stops at the first return to the centre or at the switch, whichever comes first. The
    // starting frame also stands at the centre, but the rim has moved off it by the first check. A
    // snap that did not switch would stop here with action 1 and fail the next line.
    ASSERT_TRUE(s.runUntil([&] { return s.pos() == hf::Vec3{0, 0, 0} || s.rim->actionType() == 2; }));
    EXPECT_EQ(s.rim->actionType(), 2);
}

TEST(RimScript, PatternThreeTracesTheFrameAndTurnsAtTheBottom) {
    RimScene s(3, 18);
    ASSERT_TRUE(s.runUntil([&] { return s.rim->actionType() == 2; }));
    int d = s.rim->moveDirection();
    EXPECT_TRUE(d == 0 || d == 2);
    bool clock = s.rim->clockDirection();
    int flips = 0;
    float topY = 0;
    s.run(1500, [&] {
        hf::Vec3 p = s.pos();
        EXPECT_GE(p.y, -kEps);
        EXPECT_LE(p.y, 1.0f + kEps);
        EXPECT_LE(std::fabs(p.x), 1.2f + kEps);
        // The bounds above would also hold for a rim that never left the bottom edge; the highest
        // point shows that it really climbs to the top.
        topY = std::max(topY, p.y);
        if (s.rim->clockDirection() != clock) {
            clock = s.rim->clockDirection();
            ++flips;
            EXPECT_LE(p.y, 0.0f + 1e-4f);  // a bottom turn
        }
    });
    EXPECT_GE(flips, 2);
    EXPECT_GT(topY, 0.99f);
    s.counter->Score = 24;
    ASSERT_TRUE(s.runUntil([&] { return s.rim->actionType() == 3; }));
    // The third action, too, is entered from the bottom edge and not from the middle of a side.
    EXPECT_LE(s.pos().y, 1e-4f);
}

TEST(RimScript, PatternFourRunsDiagonalsAndChangesDirectionAtTheThirdSnap) {
    RimScene s(4, 18);
    ASSERT_TRUE(s.runUntil([&] { return s.rim->actionType() == 2; }));
    EXPECT_EQ(s.rim->moveCount(), 0);
    int before = s.rim->moveDirection();
    bool changed = false;
    s.run(3000, [&] {
        hf::Vec3 p = s.pos();
        // The diagonals rise 0.75 for each unit across, so x = 0.8 goes with y = 0.6 or -0.6. The
        // centre satisfies this as well, which lets the check run through the snaps.
        EXPECT_TRUE(std::fabs(std::fabs(p.y) - 0.75f * std::fabs(p.x)) < 1e-3f) << p.x << "," << p.y;
        // A re-draw is recognised by three things on one frame: the rim at the centre, the snap
        // count back at 0 and a direction other than the one held on entry.
        if (!changed && s.rim->moveCount() == 0 && p == hf::Vec3{0, 0, 0} && s.rim->moveDirection() != before)
            changed = true;
    });
    // Snaps 1 and 2 keep the diagonal; the third re-draws a different one.
    EXPECT_TRUE(changed);
    s.counter->Score = 24;
    ASSERT_TRUE(s.runUntil([&] { return s.rim->actionType() == 3; }));
    EXPECT_EQ(s.pos(), (hf::Vec3{0, 0, 0}));
}

TEST(RimScript, PatternFiveEntersTheEllipseAtTheLeftEdgeAndCountsItsFirstCrossingOnTheRight) {
    RimScene s(5, 18);
    // Queued before the first step, because the start of the sweep takes the first draw and the
    // entry into the ellipse takes the second.
    s.engine().random().queueDraws({1, 0});  // start moving left; enter the ellipse with d = 0
    ASSERT_TRUE(s.runUntil([&] { return s.rim->actionType() == 2; }));
    // The switch comes on the frame that reaches or passes the left edge, so x may lie slightly
    // beyond -1.2. The next frame puts the rim on the ellipse itself.
    EXPECT_LE(s.pos().x, -1.2f);
    EXPECT_EQ(s.rim->moveDirection(), 0);
    s.harness.step(1);
    EXPECT_NEAR(s.pos().x, -1.2f, 1e-4f);  // the left point, a = 0
    EXPECT_EQ(s.pos().y, 0.0f);
    float t0 = s.rim->testAngle();
    s.harness.step(1);
    EXPECT_NEAR(s.rim->testAngle() - t0, 0.01f, 1e-5f);
    EXPECT_GT(s.pos().y, 0.0f);  // over the top
    ASSERT_TRUE(s.runUntil([&] { return s.rim->moveCount() == 1; }, 1000));
    EXPECT_GT(s.pos().x, 0.5f);
    EXPECT_LT(s.pos().y, 0.0f);
    s.run(600, [&] {
        hf::Vec3 p = s.pos();
        // The ellipse is 1.2 wide and 1 high from its centre: (1.2, 0) and (0, 1) both give 1.
        EXPECT_NEAR((p.x / 1.2f) * (p.x / 1.2f) + p.y * p.y, 1.0f, 1e-3f);
    });
}

TEST(RimScript, PatternFiveAngleStepShrinksWithRimSpeed) {
    RimScene s(5, 18, [](game::hDataManager& store) { store.fRimSpeed = 0.8f; });
    ASSERT_TRUE(s.runUntil([&] { return s.rim->actionType() == 2; }));
    s.harness.step(1);
    float t0 = s.rim->testAngle();
    s.harness.step(1);
    // Speed 0.4 gives a step of 0.01 and speed 0.8 gives 0.005: the product stays 0.004. A higher
    // rim speed therefore means a slower trip round the ellipse.
    EXPECT_NEAR(s.rim->testAngle() - t0, 0.005f, 1e-5f);
}

TEST(RimScript, PatternFiveThirdActionMixesEllipsesAndRuns) {
    RimScene s(5, 18);
    ASSERT_TRUE(s.runUntil([&] { return s.rim->actionType() == 2; }));
    // Raised once the second action is running, so that the change to the third is seen as a step
    // of its own.
    s.counter->Score = 24;
    ASSERT_TRUE(s.runUntil([&] { return s.rim->actionType() == 3; }, 2000));
    int d = s.rim->moveDirection();
    EXPECT_TRUE(d >= 0 && d <= 5);
    // The angle starts again from 0 and does not carry over from the second action's ellipse.
    EXPECT_EQ(s.rim->testAngle(), 0.0f);
    s.run(3000, [&] {
        hf::Vec3 p = s.pos();
        EXPECT_LE(std::fabs(p.x), 1.2f + kEps);
        EXPECT_LE(std::fabs(p.y), 1.0f + kEps);
    });
}

TEST(RimScript, PatternSixLoopsTheSquareForTheRestOfTheLevel) {
    RimScene s(6, 18);
    ASSERT_TRUE(s.runUntil([&] { return s.rim->actionType() == 2; }));
    EXPECT_GE(std::fabs(s.pos().x), 1.2f);
    s.harness.step(120);  // on the square's edge by now
    // The full target, so a third action would be ready if the pattern had one; the last check
    // expects action 2 still.
    s.counter->Score = 30;
    int corners = 0, lastD = s.rim->moveDirection();
    s.run(2400, [&] {
        hf::Vec3 p = s.pos();
        // On the outline of a square the larger of the two distances is constant: (1.2, 0.3) and
        // (-0.5, 1.2) both give 1.2.
        float edge = std::max(std::fabs(p.x), std::fabs(p.y));
        EXPECT_NEAR(edge, 1.2f, kEps) << p.x << "," << p.y;
        // The direction changes where one side ends and the next begins, so four changes make a
        // full lap.
        if (s.rim->moveDirection() != lastD) {
            lastD = s.rim->moveDirection();
            ++corners;
        }
    });
    EXPECT_GE(corners, 4);
    EXPECT_EQ(s.rim->actionType(), 2);
}

TEST(RimScript, RimSizeFollowsTheUpgradeLevel) {
    struct Case {
        int level;
        float grow;
        const char* texture;
    };
    // Level 7 lies outside the known levels 0 to 3 and must leave the ring at its built size.
    const Case cases[] = {{0, 0.0f, "170923/ring0"},
                          {1, 0.022f, "170923/ring1"},
                          {2, 0.044f, "170923/ring2"},
                          {3, 0.11f, "170923/ring3"},
                          {7, 0.0f, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        RimScene s(1, 0, [&](game::hDataManager& store) { store.iRimSizeUP = c.level; });
        s.harness.step(1);
        hf::Vec3 scale = s.ring->transform().localScale();
        // The growth is added to the scale of 1 given by the constructor, so level 3 makes 1.11.
        // Depth stays as it was.
        EXPECT_FLOAT_EQ(scale.x, 1 + c.grow);
        EXPECT_FLOAT_EQ(scale.y, 1 + c.grow);
        EXPECT_FLOAT_EQ(scale.z, 1);
        EXPECT_EQ(s.ring->getComponent<hf::MeshRenderer>()->material.texture, c.texture);
    }
}

}  // namespace
