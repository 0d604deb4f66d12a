// Exploration (temporary).
#include <gtest/gtest.h>
#include <cstdio>
#include "game/play/CourtTestSupport.h"

// Flicks ball 4 in a fresh CourtGame for x values from -3 to 3 and prints its position and
// velocity before the 120 steps run, then the score gained; nothing is asserted.
TEST(CourtTuning, Explore) {
    // The bound is 3.01 so that rounding built up by adding 0.1f cannot drop the final x of 3.0.
    for (float x = -3.0f; x <= 3.01f; x += 0.1f) {
        court_test::CourtGame g(1);
        int before = g.counter().Score;
        g.quickFlick(4, x);
        hf::Vec3 rel = g.ballObject(4).transform().position();
        bool thrown = g.ball(4).isThrowing();
        hf::Vec3 v = g.ballObject(4).getComponent<hf::RigidBody>()->velocity();
        g.harness.step(120);
        std::printf("x=%5.2f thrown=%d rel=(%.2f,%.2f,%.2f) v=(%.1f,%.1f,%.1f) score=%d\n", x, thrown, rel.x, rel.y, rel.z, v.x, v.y, v.z,
                    g.counter().Score - before);
    }
}
