// The court layouts: the objects, tags, layers and volumes the play rules rely on, for all six
// stage kinds.

#include <gtest/gtest.h>

#include <set>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "game/play/CourtTestSupport.h"
#include "game/play/GoalCheckTop.h"
#include "game/play/RimScript.h"

namespace {

using court_test::CourtGame;
using game::CourtBuilder;

// Courts are built through the shared CourtGame helper and then examined as objects, without
// drawing anything. The first test walks all six kinds and checks the names, tags, layers and
// meshes that other code looks up. The others measure the ring against the ball, apply a rim
// upgrade through the saved data, and throw a ball to see it return. The hoop sits at the world
// origin and the player's side lies towards negative z, which the position checks depend on.
TEST(CourtBuilder, EveryStageKindHasTheObjectsThePlayRulesUse) {
    std::set<std::string> floorTextures;
    for (int kind = 1; kind <= 6; ++kind) {
        SCOPED_TRACE(kind);
        CourtGame g(kind);
        hf::Scene& scene = g.harness.scene();
        EXPECT_TRUE(scene.find("Directional Light"));
        ASSERT_EQ(hf::Camera::main(scene), &g.camera());
        EXPECT_TRUE(g.court.camera->compareTag("MainCamera"));
        EXPECT_FLOAT_EQ(g.camera().fieldOfView, 60.0f);
        EXPECT_TRUE(g.court.floor->compareTag("Land"));
        EXPECT_TRUE(g.court.backBoard->compareTag("BackBoard"));
        EXPECT_TRUE(g.court.ring->compareTag("Rim"));
        // Ring centre and goal both start at the origin, so the court's coordinates can be read as
        // distances from the hoop.
        EXPECT_EQ(g.court.rimCenter->transform().position(), (hf::Vec3{0, 0, 0}));
        EXPECT_EQ(g.court.goal->transform().position(), (hf::Vec3{0, 0, 0}));
        EXPECT_TRUE(g.court.topVolume->getComponent<hf::Collider>()->isTrigger());
        EXPECT_TRUE(g.court.lowerVolume->getComponent<hf::Collider>()->isTrigger());
        // The lower trigger is a child of the top one and moves with it; lying below it, it is
        // reached second by a ball dropping through the hoop.
        EXPECT_EQ(g.court.lowerVolume->parent(), g.court.topVolume);
        EXPECT_LT(g.court.lowerVolume->transform().position().y, g.court.topVolume->transform().position().y);
        EXPECT_TRUE(scene.findObjectOfType<game::RimScript>());
        EXPECT_TRUE(scene.find("StartBlockPad"));
        // This works together with the layer check further down: collisions between the ball layer
        // and this one are off, so the gate cannot stop a ball.
        EXPECT_EQ(g.court.gate->layer(), CourtBuilder::kIgnoredLayer);
        ASSERT_EQ(g.court.balls.size(), 7u);
        for (int n = 1; n <= 7; ++n) {
            hf::GameObject& ball = g.ballObject(n);
            EXPECT_EQ(ball.name(), "Ball_" + std::to_string(n));
            EXPECT_TRUE(ball.compareTag("Ball"));
            auto* look = ball.getComponent<hf::MeshRenderer>();
            ASSERT_TRUE(look);
            EXPECT_EQ(look->mesh.shape, hf::MeshShape::Sphere);
            EXPECT_TRUE(look->shadowBlob);
            // Resting balls can be picked up: lower half of the screen, within the pick-up ray.
            hf::Vec2 at = g.screenOf(ball.transform().position());
            // Screen y grows upwards, so the lower half is where y is below half the height.
            EXPECT_LT(at.y, g.screenSize().y * 0.5f);
            EXPECT_GT(at.x, 0.0f);
            EXPECT_LT(at.x, g.screenSize().x);
            EXPECT_TRUE(g.ball(n).CanCatch({at.x, at.y, 1}));
        }
        EXPECT_TRUE(
            g.engine().physics().getIgnoreLayerCollision(CourtBuilder::kBallLayer, CourtBuilder::kIgnoredLayer));
        for (hf::GameObject* o : {g.court.floor, g.court.backBoard, g.court.net})
            EXPECT_TRUE(o->getComponentInChildren<hf::MeshRenderer>()) << o->name();
        EXPECT_EQ(g.court.ring->getComponentInChildren<hf::MeshRenderer>()->mesh.shape, hf::MeshShape::Torus);
        EXPECT_EQ(g.court.net->getComponent<hf::MeshRenderer>()->mesh.shape, hf::MeshShape::Cone);
        // One ring picture for both: the rim its top band, the net the rest.
        EXPECT_EQ(g.court.ring->getComponentInChildren<hf::MeshRenderer>()->mesh.band, CourtBuilder::kRimBand);
        EXPECT_EQ(g.court.net->getComponent<hf::MeshRenderer>()->mesh.band, CourtBuilder::kNetBand);
        floorTextures.insert(g.court.floor->getComponent<hf::MeshRenderer>()->material.texture);
    }
    // The set drops duplicates, so six entries mean that no two kinds share a floor texture.
    EXPECT_EQ(floorTextures.size(), 6u);
}

TEST(CourtBuilder, RingIsAboutTwiceTheBallsDiameter) {
    // The tube's thickness narrows the opening, so the hole's radius is the ring radius less the
    // tube radius. The tolerance below allows a hole of 1.85 to 2.15 ball diameters.
    float inner = CourtBuilder::kRingRadius - CourtBuilder::kRingTube;
    EXPECT_NEAR(2 * inner / (2 * CourtBuilder::kBallRadius), 2.0f, 0.15f);
}

TEST(CourtBuilder, RimUpgradeWidensTheRingAcrossTheCourt) {
    // The callback edits the saved data for this court; a rim size value of 3 has to give a scale
    // of 1.11.
    CourtGame g(1, [](game::hDataManager& s) { s.iRimSizeUP = 3; });
    g.harness.step(1);
    // Local x and y of the ring are the court's x and z.
    hf::Vec3 scale = g.court.ring->transform().lossyScale();
    EXPECT_FLOAT_EQ(scale.x, 1.11f);
    EXPECT_FLOAT_EQ(scale.y, 1.11f);
    // A local point one unit along y must land 1.11 from the centre along the court's z and stay
    // at height 0, which shows that the ring lies flat and widens in depth. The absolute value
    // accepts either direction of the ring's rotation.
    hf::Vec3 edge = g.court.ring->transform().localToWorld().transformPoint({0, 1.0f, 0});
    EXPECT_NEAR(std::fabs(edge.z), 1.11f, 1e-4f);
    EXPECT_NEAR(edge.y, 0.0f, 1e-4f);
}

TEST(CourtBuilder, LandedBallsRollBackWithinReach) {
    CourtGame g;
    g.quickFlick(4, 0.0f);
    // Six simulated seconds cover the flight, the landing and the roll back.
    g.harness.stepSeconds(6);
    hf::GameObject& ball = g.ballObject(4);
    hf::Vec2 at = g.screenOf(ball.transform().position());
    // The hoop is at z = 0, so a value below -9 puts the ball back on the player's side. The catch
    // check then confirms that a finger at its screen position can pick it up again.
    EXPECT_LT(ball.transform().position().z, -9.0f);
    EXPECT_TRUE(g.ball(4).CanCatch({at.x, at.y, 1}));
}

}  // namespace
