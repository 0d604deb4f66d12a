// The ball-return: every landed ball comes back to rest on the ball line within reach: after
// baskets in a real level, let go anywhere on the screen (never under the floor), from the side
// of the court, flung back at the player, lodged away from the line, or escaped from the court.

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "game/play/CourtTestSupport.h"
#include "game/play/StageFixture.h"

namespace {

using court_test::CourtGame;
using game::CourtBuilder;

constexpr float kFewSeconds = 4.0f;

// Steps until every ball is back or `seconds` have passed; returns how many are back.
int waitForBalls(CourtGame& g, float seconds) {
    auto count = [&] {
        int n = 0;
        for (int b = 1; b <= 7; ++b) n += g.backWithinReach(b) ? 1 : 0;
        return n;
    };
    for (int f = 0; f < static_cast<int>(seconds * 60) && count() < 7; ++f) g.harness.step(1);
    return count();
}

class BallReturnStage : public stage_test::StageFixture {
protected:
    std::vector<hf::GameObject*> balls() {
        std::vector<hf::GameObject*> out;
        for (int n = 1; n <= 7; ++n)
            if (hf::GameObject* b = h.scene().find("Ball_" + std::to_string(n))) out.push_back(b);
        return out;
    }
};

TEST_F(BallReturnStage, BallsOfCleanAndMessyFlicksOnLevelOneAllComeBack) {
    struct Case {
        const char* name;
        bool messy;
    };
    for (const Case c : {Case{"four clean baskets two seconds apart", false}, Case{"messy flicks", true}}) {
        SCOPED_TRACE(c.name);
        startLevel(1);
        openGate();
        std::vector<hf::GameObject*> inPlay = balls();
        std::vector<hf::GameObject*> active;
        for (hf::GameObject* b : inPlay)
            if (b->activeInHierarchy()) active.push_back(b);
        ASSERT_EQ(active.size(), 4u);  // three drawn out without the ball upgrade
        const hf::Vec2 screen = h.engine().input().screenSize();
        const float xs[] = {0.2f, 0.9f, 0.05f, 0.7f, 0.35f, 0.95f, 0.5f};
        int throws = c.messy ? 7 : 4;
        for (int i = 0; i < throws; ++i) {
            hf::GameObject* ball = nullptr;
            for (int f = 0; f < 6 * 60 && !ball; ++f) {  // the next ball back on the line
                for (hf::GameObject* b : active)
                    if (court_test::backWithinReach(h.scene(), *b)) ball = b;
                if (!ball) h.step();
            }
            ASSERT_NE(ball, nullptr) << "no ball to pick up for throw " << i;
            hf::Vec2 to = c.messy ? hf::Vec2{screen.x * xs[i], screen.y * 0.5f + 20.0f * static_cast<float>(i)}
                                  : hf::Vec2{screen.x * 0.5f, screen.y * 0.5f + 40.0f};
            flick(*ball, to, c.messy ? 3 + i : 6);
            h.step(c.messy ? 30 : 120 - 8);  // clean: one every two seconds
        }
        if (!c.messy) {
            EXPECT_GE(goal().Score, 9);
        }
        // A ball of the last messy flick may still roll along the gutter toward the middle for a
        // second more.
        h.step(static_cast<int>((kFewSeconds + 1.0f) * 60));
        for (hf::GameObject* b : active)
            EXPECT_TRUE(court_test::backWithinReach(h.scene(), *b))
                << b->name() << " at " << b->transform().position().x << "," << b->transform().position().y << ","
                << b->transform().position().z;
        h.load(game::Scene_Intro);
        h.step();
    }
}

TEST(BallReturn, BallLetGoAnywhereLowOnTheScreenLandsOnTheFloorAndComesBack) {
    const hf::Vec2 points[] = {{360, 2}, {5, 3}, {715, 3}, {40, 300}, {680, 500}, {360, 200}};
    for (hf::Vec2 p : points) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        CourtGame g;
        hf::Vec2 from = g.screenOf(g.ballObject(4).transform().position());
        hf::Input& in = g.engine().input();
        in.fingerDown(from);
        g.harness.step(1);
        for (int i = 1; i <= 10; ++i) {
            in.fingerMove(from + (p - from) * (static_cast<float>(i) / 10.0f));
            g.harness.step(1);
            hf::Vec3 held = g.ballObject(4).transform().position();
            EXPECT_GE(held.y, CourtBuilder::floorY(held.z) + CourtBuilder::kBallRadius);
        }
        in.fingerUp(p);
        g.harness.step(1);
        EXPECT_FALSE(g.ball(4).isHeld());
        EXPECT_EQ(waitForBalls(g, kFewSeconds), 7);
        EXPECT_EQ(g.court.ballReturn->netReturns(), 0);
    }
}

TEST(BallReturn, BallsComingBackAtTheSidesOrFlungAtThePlayerRestOnTheLine) {
    struct Case {
        const char* name;
        hf::Vec3 from, velocity;
    };
    const Case cases[] = {
        {"rolling down the left wall", {-5.4f, -2.5f, -4.0f}, {0, 0, -4}},
        {"rolling down the right wall", {5.4f, -2.5f, -4.0f}, {0, 0, -4}},
        {"resting by the left wall at the front", {-5.4f, -3.8f, -9.5f}, {}},
        {"flung low at the player", {0, -2.0f, -6.0f}, {0, 4, -25}},
        {"flung high at the player", {-2.0f, 0.0f, -4.0f}, {1, 15, -18}},
        {"bouncing fast along the court", {3.0f, 1.0f, 2.0f}, {-2, -10, -20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CourtGame g;
        g.ballObject(4).transform().setPosition(c.from);
        g.body(4).setVelocity(c.velocity);
        g.harness.step(1);
        EXPECT_EQ(waitForBalls(g, kFewSeconds), 7);
        EXPECT_EQ(g.court.ballReturn->netReturns(), 0);  // the court itself brought it back
    }
}

TEST(BallReturn, BallOutsideTheCourtIsPutBackOnAFreePlaceOfTheLine) {
    const hf::Vec3 escapes[] = {{-7.5f, 0, -5}, {7.5f, 0, -5}, {0, 0, 6.5f},  {0, -3, -14},
                                {2, -6, -8},    {0, 20, -5},   {1, -4.2f, -9}};  // the last just under the floor
    for (hf::Vec3 at : escapes) {
        SCOPED_TRACE(testing::Message() << at.x << "," << at.y << "," << at.z);
        CourtGame g;
        g.ballObject(4).transform().setPosition(at);
        g.body(4).setVelocity({0, -30, 0});
        g.harness.step(1);
        EXPECT_EQ(g.court.ballReturn->netReturns(), 1);
        hf::Vec3 p = g.ballObject(4).transform().position();
        EXPECT_NEAR(p.z, g.court.ballReturn->layout.lineZ, 0.3f);
        for (int n = 1; n <= 7; ++n) {
            if (n == 4) continue;
            hf::Vec3 q = g.ballObject(n).transform().position();
            EXPECT_GE(std::hypot(p.x - q.x, p.z - q.z), 2 * CourtBuilder::kBallRadius) << "on ball " << n;
        }
        EXPECT_EQ(waitForBalls(g, kFewSeconds), 7);
    }
}

TEST(BallReturn, BallLodgedAwayFromTheLineIsTakenBack) {
    // A ledge half-way up the court that a ball can come to rest on.
    CourtGame g(1, {}, [](hf::Scene& scene) {
        hf::GameObject& ledge = scene.createObject("Ledge");
        ledge.transform().setPosition({-2, 0, -3});
        ledge.addComponent<hf::BoxCollider>().size = {2, 0.2f, 2};
    });
    g.ballObject(2).transform().setPosition({-2, 0.56f, -3});
    g.body(2).setVelocity({});
    g.harness.stepSeconds(1);
    EXPECT_FALSE(g.backWithinReach(2));
    EXPECT_NEAR(g.ballObject(2).transform().position().z, -3, 0.1f);  // still on the ledge
    g.harness.stepSeconds(1.5f);
    EXPECT_EQ(g.court.ballReturn->netReturns(), 1);
    EXPECT_EQ(waitForBalls(g, kFewSeconds), 7);
}

TEST(BallReturn, PutBackBallCanBeThrownAgainAndScores) {
    CourtGame g;
    g.quickFlick(4, 0.0f);
    g.harness.step(20);
    ASSERT_TRUE(g.ball(4).isThrowing());
    g.ballObject(4).transform().setPosition({0, 30, 0});  // out over the top in mid-flight
    g.harness.step(1);
    ASSERT_EQ(g.court.ballReturn->netReturns(), 1);
    ASSERT_EQ(waitForBalls(g, kFewSeconds), 7);
    EXPECT_FALSE(g.ball(4).isThrowing());
    int before = g.counter().Score;
    hf::Vec3 p = g.ballObject(4).transform().position();
    g.quickFlick(4, 0.0f + (p.x - p.x));
    g.harness.step(70);
    EXPECT_GT(g.counter().Score, before);
}

}  // namespace
