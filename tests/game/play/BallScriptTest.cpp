// The ball through the real touch path on a built court: pick-up, drag, the throw speeds of the
// throw rule, weak releases, one held ball at a time, popups, bounce sounds and the balls taken
// out of play by the ball upgrade.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/MeshRenderer.h"
#include "game/play/BallsManager.h"
#include "game/play/CourtTestSupport.h"

namespace {

using court_test::CourtGame;

// Records the ball's speed at the moment it is thrown (subscribed after the balls).
struct ThrowProbe {
    float speed = -1;
    hf::Vec3 from;  // where the ball left
    explicit ThrowProbe(CourtGame& g, int ball) {
        game::InputManager::Instance(g.harness.scene())
            .addTouchEvent([this, &g, ball](game::InputType, int, hf::Vec3, int) {
                if (speed < 0 && g.ball(ball).isThrowing()) {
                    speed = g.body(ball).velocity().length();
                    from = g.ballObject(ball).transform().position();
                }
            });
    }
};

TEST(BallScript, PickUpHoldsTheBallUnderTheFingerOnTheBallPlane) {
    CourtGame g;
    hf::Vec2 at = g.screenOf(g.ballObject(4).transform().position());
    EXPECT_LT(at.y, g.screenSize().y * 0.5f);  // resting balls lie in the lower half
    g.engine().input().fingerDown(at);
    g.harness.step(1);
    EXPECT_TRUE(g.ball(4).isHeld());
    EXPECT_FLOAT_EQ(g.ball(4).catchRange(), 16.5f);
    EXPECT_TRUE(game::BallsManager::Instance(g.harness.scene())._isCatch);
    EXPECT_EQ(g.ball(4).bounces(), 0);
    g.engine().input().fingerMove({at.x + 50, at.y + 100});
    g.harness.step(1);
    hf::Vec3 p = g.ballObject(4).transform().position();
    EXPECT_FLOAT_EQ(p.z, -10.0f);
    hf::Vec3 under = g.camera().screenToWorldPoint({at.x + 50, at.y + 100}, 14.0f);
    EXPECT_FLOAT_EQ(p.x, under.x);
    EXPECT_FLOAT_EQ(p.y, under.y);
    g.harness.step(10);  // held: no gravity, no contacts
    EXPECT_FLOAT_EQ(g.ballObject(4).transform().position().y, under.y);
}

TEST(BallScript, FastFlickThrowsAtFullPowerAndDownwardFingerAtMinusThree) {
    {
        CourtGame g;
        ThrowProbe probe(g, 4);
        g.quickFlick(4, 0.0f);
        EXPECT_NEAR(probe.speed, 27.0f, 0.01f);
        EXPECT_EQ(g.volumesOf("Audio/20"), std::vector<float>{1.0f});
        EXPECT_TRUE(g.ball(4).isBackSpin());
    }
    {
        CourtGame g;
        ThrowProbe probe(g, 4);
        hf::Vec2 from = g.holdAndDrag(4, -20.0f, 5);
        hf::Input& in = g.engine().input();
        in.fingerUp({from.x, from.y + 50});
        g.harness.step(1);
        EXPECT_NEAR(probe.speed, 22.0f, 0.01f);
    }
}

TEST(BallScript, ThrowSpeedDoesNotDependOnWhichReportDeliveredIt) {
    // The crossing report comes from a physics step in one run and from a short frame without
    // a step in the other; both throw at the physics step's speed.
    for (float crossingFrame : {0.02f, 0.004f}) {
        SCOPED_TRACE(crossingFrame);
        CourtGame g;
        ThrowProbe probe(g, 4);
        hf::Vec2 from = g.holdAndDrag(4, 60.0f, 5);
        hf::Input& in = g.engine().input();
        in.fingerMove({from.x, g.screenSize().y * 0.6f});
        g.engine().time().fixedAccumulator = 0;
        g.engine().frame(crossingFrame);
        EXPECT_NEAR(probe.speed, 27.0f, 0.01f);
    }
}

// The same physical flick (the finger straight up from the ball at a steady speed, in 1280-high
// reference units a second) throws at the same speed, from the same point (where the finger
// crossed mid-screen), on every screen size and frame rate.
TEST(BallScript, SameFlickThrowsTheSameOnEveryScreenAndFrameRate) {
    struct Flick {
        const char* name;
        float unitsPerSecond;
    };
    const Flick flicks[] = {{"quick", 3600}, {"medium", 1500}, {"slow", 600}};
    const hf::Vec2 screens[] = {{360, 640}, {720, 1280}, {1424, 2532}};
    const int rates[] = {30, 60, 120, 144};
    for (const Flick& flick : flicks) {
        float reference = -1;
        for (hf::Vec2 screen : screens) {
            // Only the input's screen changes here (the camera keeps its own), so the release
            // point is compared between frame rates on one screen.
            hf::Vec3 referenceFrom{0, 0, 1};
            for (int fps : rates) {
                SCOPED_TRACE(std::string(flick.name) + " at " + std::to_string(fps) + " fps on a " +
                             std::to_string(static_cast<int>(screen.y)) + "-high screen");
                CourtGame g;
                g.engine().input().setScreenSize(screen);
                ThrowProbe probe(g, 4);
                const float frame = 1.0f / static_cast<float>(fps);
                const hf::Vec2 from = g.screenOf(g.ballObject(4).transform().position());
                const float pixelsPerUnit = screen.y / 1280.0f;
                hf::Input& in = g.engine().input();
                in.fingerDown(from);
                g.engine().frame(frame);
                ASSERT_TRUE(g.ball(4).isHeld());
                for (int i = 1; i <= 4 * fps && probe.speed < 0; ++i) {
                    const float rise = flick.unitsPerSecond * static_cast<float>(i) * frame * pixelsPerUnit;
                    in.fingerMove({from.x, from.y + rise});
                    g.engine().frame(frame);
                }
                ASSERT_GT(probe.speed, 0.0f);
                if (reference < 0) reference = probe.speed;
                if (referenceFrom.z > 0) referenceFrom = probe.from;
                EXPECT_NEAR(probe.speed, reference, reference * 0.02f);
                EXPECT_NEAR(probe.from.x, referenceFrom.x, 0.01f);
                EXPECT_NEAR(probe.from.y, referenceFrom.y, 0.01f);
                if (flick.unitsPerSecond > 2400) {
                    EXPECT_NEAR(probe.speed, 27.0f, 0.01f);  // quicker than 40 units per 1/60 s: full power
                } else {
                    EXPECT_LT(probe.speed, 23.0f);
                }
            }
        }
    }
}

TEST(BallScript, FlickWhosePressAndFirstMovesShareASlowFrameStillThrows) {
    // A slow page frame gets the finger's press on the ball and its first moves together; the
    // ball is still caught where the finger went down and thrown at full power.
    CourtGame g;
    ThrowProbe probe(g, 4);
    hf::Vec2 from = g.screenOf(g.ballObject(4).transform().position());
    hf::Input& in = g.engine().input();
    in.fingerDown(from);
    in.fingerMove({from.x, from.y + 60});
    in.fingerMove({from.x, from.y + 120});
    g.harness.step(1);
    EXPECT_TRUE(g.ball(4).isHeld());
    for (int i = 3; i <= 6; ++i) {
        in.fingerMove({from.x, from.y + 60.0f * static_cast<float>(i)});
        g.harness.step(1);
    }
    in.fingerMove({from.x, g.screenSize().y * 0.5f + 40.0f});
    g.harness.step(1);
    EXPECT_TRUE(g.ball(4).isThrowing());
    EXPECT_NEAR(probe.speed, 27.0f, 0.01f);
}

TEST(BallScript, ReleaseReportedThreeTimesInOneFrameThrowsOnce) {
    CourtGame g;
    hf::Vec2 from = g.holdAndDrag(4, 50.0f, 3);
    hf::Input& in = g.engine().input();
    in.fingerUp({from.x, from.y + 200});
    g.engine().frame(0.04f);  // two physics steps and the frame: three ended reports
    EXPECT_EQ(g.volumesOf("Audio/20").size(), 1u);
    EXPECT_TRUE(g.ball(4).isThrowing());
}

TEST(BallScript, SlowDragThrowsWeakerAndFallsShort) {
    CourtGame g;
    ThrowProbe probe(g, 4);
    int before = g.counter().Score;
    hf::Vec2 from = g.screenOf(g.ballObject(4).transform().position());
    g.flick(4, {from.x, g.screenSize().y * 0.5f + 5}, 30);  // about 11 pixels a frame
    EXPECT_GT(probe.speed, 0.0f);
    EXPECT_LT(probe.speed, 22.0f);
    g.harness.step(150);
    EXPECT_EQ(g.counter().Score, before);
}

TEST(BallScript, PassingMidScreenThrowsOnceWithoutLiftingTheFinger) {
    CourtGame g;
    hf::Vec2 from = g.holdAndDrag(4, 60.0f, 8);
    hf::Input& in = g.engine().input();
    EXPECT_TRUE(g.ball(4).isThrowing());
    EXPECT_FALSE(g.ball(4).isHeld());
    in.fingerUp({from.x, from.y + 600});
    g.harness.step(2);
    EXPECT_EQ(g.volumesOf("Audio/20").size(), 1u);
}

TEST(BallScript, TapLetsTheBallDropAndItCanBePickedUpAgainAtOnce) {
    CourtGame g;
    hf::Vec2 at = g.screenOf(g.ballObject(4).transform().position());
    hf::Input& in = g.engine().input();
    in.fingerDown(at);
    g.harness.step(1);
    in.fingerUp(at);
    g.harness.step(1);
    EXPECT_FALSE(g.ball(4).isHeld());
    EXPECT_FALSE(g.ball(4).isThrowing());
    EXPECT_FALSE(game::BallsManager::Instance(g.harness.scene())._isCatch);
    EXPECT_TRUE(g.volumesOf("Audio/20").empty());
    g.harness.step(30);
    in.fingerDown(g.screenOf(g.ballObject(4).transform().position()));
    g.harness.step(1);
    EXPECT_TRUE(g.ball(4).isHeld());
}

TEST(BallScript, OnlyOneBallIsHeldAtATime) {
    CourtGame g;
    g.engine().input().fingerDown(g.screenOf(g.ballObject(4).transform().position()));
    g.harness.step(1);
    ASSERT_TRUE(g.ball(4).isHeld());
    hf::Vec2 other = g.screenOf(g.ballObject(5).transform().position());
    g.ball(5).OnTouch(game::InputType::FINGER, 0, {other.x, other.y, 1}, 0);
    EXPECT_FALSE(g.ball(5).isHeld());
}

TEST(BallScript, OpeningAPopupThrowsTheHeldBallAtTheNextReport) {
    CourtGame g;
    hf::Vec2 from = g.holdAndDrag(4, 25.0f, 4);
    hf::Input& in = g.engine().input();
    ASSERT_TRUE(g.ball(4).isHeld());
    g.store().bIsPopup = true;
    g.engine().time().timeScale = 0;
    g.harness.step(1);  // stationary finger, reported by the frame
    EXPECT_FALSE(g.ball(4).isHeld());
    EXPECT_TRUE(g.ball(4).isThrowing());
    EXPECT_FALSE(game::BallsManager::Instance(g.harness.scene())._isCatch);
    EXPECT_GT(g.body(4).velocity().y, 15.0f);
    // While the popup is open nothing can be picked up.
    in.fingerUp(from);
    g.harness.step(1);
    in.fingerDown(g.screenOf(g.ballObject(5).transform().position()));
    g.harness.step(1);
    EXPECT_FALSE(g.ball(5).isHeld());
}

TEST(BallScript, LandingAfterAThrowIsLoudThenQuieterThenSilent) {
    CourtGame g;
    g.quickFlick(1, -3.5f);  // far from the hoop: straight to the floor
    g.harness.step(300);
    std::vector<float> v = g.volumesOf("Audio/7");
    ASSERT_GE(v.size(), 3u);
    EXPECT_EQ(v, (std::vector<float>{1.0f, 0.4f, 0.2f}));
    EXPECT_FALSE(g.ball(1).isThrowing());
    EXPECT_FALSE(g.ball(1).isCleanShot());
    EXPECT_GT(g.ball(1).bounces(), 3);
}

TEST(BallScript, LetGoFromHighMakesNoSoundUntilTheSecondContact) {
    CourtGame g;
    hf::Vec2 from = g.holdAndDrag(1, 50.0f, 4);
    hf::Input& in = g.engine().input();
    in.fingerUp(from);  // released back at the pick-up height: a weak release
    g.harness.step(300);
    EXPECT_TRUE(g.volumesOf("Audio/20").empty());
    EXPECT_EQ(g.volumesOf("Audio/7"), (std::vector<float>{0.4f, 0.2f}));
}

TEST(BallScript, SoundOffPlaysNothing) {
    CourtGame g(1, [](game::hDataManager& s) { s.bIsSound = false; });
    g.quickFlick(4, 0.6f);
    g.harness.step(200);
    EXPECT_TRUE(g.audio().plays().empty());
}

TEST(BallScript, RingContactEndsTheCleanFlightAndPlaysTheRimSound) {
    CourtGame g;
    g.quickFlick(4, 0.8f);  // leaves at about x = 0.67: onto the ring
    g.harness.step(60);
    EXPECT_FALSE(g.ball(4).isCleanShot());
    EXPECT_FALSE(g.volumesOf("Audio/8").empty());
}

TEST(BallScript, TexturesFollowTheStageKind) {
    for (int kind = 1; kind <= 6; ++kind) {
        CourtGame g(kind);
        EXPECT_EQ(g.ballObject(2).getComponent<hf::MeshRenderer>()->material.texture,
                  "170923/ball" + std::to_string(kind));
    }
}

TEST(BallScript, BallUpgradeTakesDrawnBallsOutOfPlay) {
    struct Case {
        int level;
        std::vector<int> out;
    };
    const Case cases[] = {{0, {2, 5, 7}}, {1, {2, 5}}, {2, {2}}, {3, {}}, {9, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        CourtGame g(1, [&](game::hDataManager& s) {
            s.iBallNumUP = c.level;
            s.iDestroyBallNum = 2;
            s.iDestroyBallNum2 = 5;
            s.iDestroyBallNum3 = 7;
        });
        for (int n = 1; n <= 7; ++n) {
            bool expectedOut = std::find(c.out.begin(), c.out.end(), n) != c.out.end();
            EXPECT_EQ(g.ballObject(n).activeInHierarchy(), !expectedOut) << n;
        }
        if (!c.out.empty()) {
            hf::Vec2 at = g.screenOf(g.ballObject(2).transform().position());
            EXPECT_FALSE(g.ball(2).CanCatch({at.x, at.y, 1}));
        }
    }
}

}  // namespace
