// The throw rule on the built court: a sweep of real flicks across the court gives one scoring
// band centred on the rim, and a thousand fast throws never pass through a solid.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/play/CourtTestSupport.h"

namespace {

using court_test::CourtGame;
using game::CourtBuilder;

TEST(CourtSweep, ReleasePositionsAcrossTheCourtScoreInOneBandOnTheRim) {
    struct Shot {
        float x;
        int points;
    };
    std::vector<Shot> shots;
    for (int i = -20; i <= 20; ++i) {
        CourtGame g;
        g.quickFlick(4, 0.15f * static_cast<float>(i));
        float released = g.ballObject(4).transform().position().x;
        g.harness.step(70);
        shots.push_back({released, g.counter().Score});
    }
    int first = -1, last = -1;
    for (int i = 0; i < static_cast<int>(shots.size()); ++i)
        if (shots[i].points > 0) {
            if (first < 0) first = i;
            last = i;
        }
    ASSERT_GE(first, 0);
    for (int i = first; i <= last; ++i) EXPECT_GT(shots[i].points, 0) << "gap at x = " << shots[i].x;
    float lo = shots[first].x, hi = shots[last].x;
    EXPECT_NEAR((lo + hi) * 0.5f, 0.0f, 0.1f);  // centred on the rim
    EXPECT_GT(hi - lo, 0.8f);
    EXPECT_LT(hi - lo, 2.0f);  // ring inner diameter plus a ball
    for (const Shot& s : shots) {
        if (std::fabs(s.x) < 0.3f) {
            EXPECT_EQ(s.points, 3) << s.x;  // clean through the middle
        }
        if (std::fabs(s.x) > 0.6f && s.points > 0) {
            EXPECT_EQ(s.points, 2) << s.x;  // off the ring
        }
    }
}

// Ball centre against the court's solids: a pass would put the centre inside a solid's core;
// contact may press the ball a little into a surface, never by more than `depth`.
struct SolidCheck {
    float depth = 0.15f;  // a third of the ball's radius (deepest seen: about 0.07)
    int violations = 0;
    int ringTouches = 0;
    float deepest = 0;
    void note(float penetration) {
        deepest = std::max(deepest, penetration);
        if (penetration > depth) ++violations;
    }
    void check(hf::Vec3 p, hf::Vec3 goal) {
        const float r = CourtBuilder::kBallRadius;
        hf::Vec3 q = p - goal;
        float rho = std::sqrt(q.x * q.x + q.z * q.z);
        float ringDist = std::sqrt((rho - CourtBuilder::kRingRadius) * (rho - CourtBuilder::kRingRadius) + q.y * q.y);
        note(r + CourtBuilder::kRingTube - ringDist);
        if (ringDist < r + CourtBuilder::kRingTube + 0.02f) ++ringTouches;
        hf::Vec3 half = CourtBuilder::kBoardSize * 0.5f;
        hf::Vec3 b = q - hf::Vec3{0, CourtBuilder::kBoardCentreY, CourtBuilder::kBoardZ};
        hf::Vec3 c{std::clamp(b.x, -half.x, half.x), std::clamp(b.y, -half.y, half.y),
                   std::clamp(b.z, -half.z, half.z)};
        float boardDist = (b - c).length();
        note(boardDist > 0 ? r - boardDist : r + 1.0f);  // a centre inside the board always counts
        note(CourtBuilder::floorY(p.z) + r - p.y);
    }
};

TEST(CourtSweep, ThousandFastThrowsNeverPassThroughRingBoardOrFloor) {
    CourtGame g;
    hf::Engine& engine = g.engine();
    hf::GameObject& ball = g.ballObject(4);
    hf::RigidBody& body = g.body(4);
    SolidCheck solids;
    engine.setPhysicsStep(
        [&](float) { solids.check(ball.transform().position(), g.court.goal->transform().position()); });
    hf::Random& rnd = engine.random();
    const float angle = 63.0f * hf::kDeg2Rad;
    for (int i = 0; i < 1000; ++i) {
        // The hoop anywhere in its patterns' range; the ball anywhere a player can release it.
        g.court.goal->transform().setPosition({rnd.rangeFloat(-1.2f, 1.2f), rnd.rangeFloat(-1.0f, 1.0f), 0});
        ball.transform().setPosition({rnd.rangeFloat(-3.0f, 3.0f), rnd.rangeFloat(-1.5f, 2.5f), -10.0f});
        ball.transform().setRotation({});
        float speed = rnd.rangeFloat(22.0f, 27.0f);  // the throw rule's range
        body.setVelocity(hf::Vec3{0, std::sin(angle), std::cos(angle)} * speed);
        body.setAngularVelocity({});
        for (int f = 0; f < 50; ++f) {
            engine.frame(0.02f);  // one physics step each
            hf::Vec3 p = ball.transform().position();
            if (p.z > CourtBuilder::kBoardZ + 1.0f || (body.velocity().y < 0 && p.y < -2.0f)) break;
        }
    }
    EXPECT_EQ(solids.violations, 0) << "deepest " << solids.deepest;
    EXPECT_GT(solids.ringTouches, 100);  // the throws do test the ring
}

}  // namespace
