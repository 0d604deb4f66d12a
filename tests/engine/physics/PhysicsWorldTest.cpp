// The physics contract: bodies fall and rest, poses reach the Transforms, contact callbacks fire
// once per new contact on both objects, triggers use exact shapes, layers, ray casts, kinematic
// pushes and continuous collision.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/CompoundCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "support/TempDir.h"

namespace {

// Drops, pushes and casts rays at simple bodies inside a real engine and checks the outcome.
// ContactLog stores the tag of the other object at each enter callback, so a test can read who met
// whom and how often. The fixture makes floors and balls that carry such a log, and steps() runs
// whole engine frames, which move the bodies and deliver the callbacks. A test builds its scene,
// runs a counted number of frames, then reads positions, logs or ray hits.
struct ContactLog : hf::Component {
    std::vector<std::string> collisions, triggers;
    void onCollisionEnter(hf::Collision& c) override { collisions.push_back(c.gameObject().tag()); }
    void onTriggerEnter(hf::Collider& other) override { triggers.push_back(other.gameObject().tag()); }
};

struct PhysicsFixture : ::testing::Test {
    // Must stay above engine: the engine's initialiser reads dir.path(), and the reverse order of
    // destruction keeps the folder until the engine is gone.
    testing_support::TempDir dir;
    hf::Engine engine{[this] {
        hf::EngineConfig c;
        c.dataDir = dir.path();
        return c;
    }()};
    hf::Scene& scene = engine.scene();

    // Strong gravity keeps the tests short: a fall of 2.55 units takes about 0.3 s, some 15
    // frames.
    PhysicsFixture() { engine.physics().setGravity({0, -60, 0}); }

    hf::GameObject& floor(float y = 0, const char* tag = "Land") {
        hf::GameObject& o = scene.createObject("Floor");
        o.setTag(tag);
        // The box is 1 high and centred on its object, so half a unit down puts its top face at y.
        o.transform().setPosition({0, y - 0.5f, 0});
        o.addComponent<hf::BoxCollider>().size = {20, 1, 20};
        o.addComponent<ContactLog>();
        return o;
    }
    hf::GameObject& ball(hf::Vec3 pos, float radius = 0.45f, bool ccd = false) {
        hf::GameObject& o = scene.createObject("Ball");
        o.setTag("Ball");
        o.transform().setPosition(pos);
        o.addComponent<hf::SphereCollider>().radius = radius;
        auto& rb = o.addComponent<hf::RigidBody>();
        if (ccd) {
            // Both values follow the ball's size: a radius of 0.45 gives a threshold of 0.45 and a
            // swept radius of 0.405.
            rb.ccdMotionThreshold = radius;
            rb.ccdSweptRadius = radius * 0.9f;
        }
        o.addComponent<ContactLog>();
        return o;
    }
    void steps(int n) {
        // 50 frames make one second. The speeds and distances worked out in the tests rest on this
        // value.
        for (int i = 0; i < n; ++i) engine.frame(0.02f);
    }
};

TEST_F(PhysicsFixture, BallFallsRestsAndReportsOneContactOnBothObjects) {
    hf::GameObject& f = floor();
    hf::GameObject& b = ball({0, 3, 0});
    // 3 s in all, of which the fall takes about 0.3 s. The ball then lies on the floor for the
    // rest, and a lasting contact must not add further entries.
    steps(150);
    EXPECT_NEAR(b.transform().position().y, 0.45f, 0.03f);
    EXPECT_EQ(b.getComponent<ContactLog>()->collisions, std::vector<std::string>{"Land"});
    EXPECT_EQ(f.getComponent<ContactLog>()->collisions, std::vector<std::string>{"Ball"});
}

TEST_F(PhysicsFixture, BouncesFollowTheProductOfRestitutions) {
    hf::GameObject& f = floor();
    f.getComponent<hf::BoxCollider>()->setRestitution(0.8f);
    // The centre starts at 5 plus the radius of 0.45, so the lowest point of the ball drops
    // exactly 5 units.
    hf::GameObject& b = ball({0, 5.45f, 0});
    // 0.8 * 0.75 gives the 0.6 used below. Height goes with the square of speed, so the rebound
    // should reach about 1.8 of the 5 units.
    b.getComponent<hf::SphereCollider>()->setRestitution(0.75f);
    float peak = 0;
    bool landed = false;
    for (int i = 0; i < 100; ++i) {
        steps(1);
        float y = b.transform().position().y - 0.45f;
        if (!b.getComponent<ContactLog>()->collisions.empty()) landed = true;
        // Heights count only after the first contact; otherwise the starting height of 5 would be
        // the peak.
        if (landed) peak = std::max(peak, y);
    }
    // Rebound speed 0.6 of the impact: height 0.36 of the drop.
    EXPECT_NEAR(peak / 5.0f, 0.36f, 0.08f);
    // Each bounce is a new contact and is logged again.
    EXPECT_GE(b.getComponent<ContactLog>()->collisions.size(), 2u);
}

TEST_F(PhysicsFixture, TriggerUsesTheExactShapeAndPushesNothing) {
    // A ring-shaped trigger: its box bounds cover the centre, its capsules do not.
    hf::GameObject& t = scene.createObject("Loop");
    t.setTag("Goal");
    auto& ring = t.addComponent<hf::CompoundCollider>();
    ring.makeRing(2.0f, 0.1f, 16);
    ring.setTrigger(true);
    auto& log = t.addComponent<ContactLog>();
    // The tube is about 2 units from the middle, so a ball of radius 0.3 passes well clear of it
    // while still crossing the box bounds.
    hf::GameObject& through = ball({0, 2, 0}, 0.3f);  // drops through the middle
    steps(40);
    EXPECT_TRUE(log.triggers.empty());
    EXPECT_LT(through.transform().position().y, -2.0f);

    hf::GameObject& onRing = ball({2.0f, 2, 0}, 0.3f);  // drops onto the tube
    float vyBefore = 0;
    // The ball meets the tube after about 0.26 s of the 0.8 s run. Falling freely it would end
    // near 48 units a second, so a speed beyond 20 downwards shows that the ring did not hold it.
    steps(40);
    vyBefore = onRing.getComponent<hf::RigidBody>()->velocity().y;
    EXPECT_EQ(log.triggers, std::vector<std::string>{"Ball"});
    EXPECT_EQ(onRing.getComponent<ContactLog>()->triggers, std::vector<std::string>{"Goal"});
    EXPECT_LT(vyBefore, -20.0f);  // passed on, unpushed
}

TEST_F(PhysicsFixture, BallLeavingATriggerThroughTheFarSideEntersAgainOnTheWayBack) {
    hf::GameObject& t = scene.createObject("Volume");
    t.setTag("Goal");
    // With a height of 0.3 the volume reaches from -0.85 to -0.55.
    t.transform().setPosition({0, -0.7f, 0});
    auto& box = t.addComponent<hf::BoxCollider>();
    box.size = {1, 0.3f, 1};
    box.setTrigger(true);
    auto& log = t.addComponent<ContactLog>();
    hf::GameObject& b = ball({0, -1.7f, 0});
    // The ball's top starts at -1.25, below the volume. A speed of 15 against gravity 60 lifts it
    // by nearly 1.9 units, so its underside clears -0.55 before it falls back. That makes two
    // separate entries within the 0.8 s run.
    b.getComponent<hf::RigidBody>()->setVelocity({0, 15, 0});  // up through it, then back down
    steps(40);
    EXPECT_EQ(log.triggers.size(), 2u);
}

TEST_F(PhysicsFixture, IgnoredLayersPassThrough) {
    hf::GameObject& f = floor();
    f.setLayer(10);
    hf::GameObject& b = ball({0, 2, 0});
    b.setLayer(8);
    engine.physics().ignoreLayerCollision(8, 10);
    // Asked with the layers swapped, since the setting belongs to the pair and not to an order.
    EXPECT_TRUE(engine.physics().getIgnoreLayerCollision(10, 8));
    steps(30);
    // The floor fills the space from 0 down to -1, so a centre below -1 has gone through it.
    EXPECT_LT(b.transform().position().y, -1.0f);
    EXPECT_TRUE(b.getComponent<ContactLog>()->collisions.empty());
}

TEST_F(PhysicsFixture, RaycastFindsTheClosestColliderAndCanSkipTriggers) {
    floor();
    hf::GameObject& b = ball({0, 5, 0});
    b.getComponent<hf::RigidBody>()->useGravity = false;
    hf::GameObject& t = scene.createObject("Volume");
    t.transform().setPosition({0, 8, 0});
    t.addComponent<hf::BoxCollider>().setTrigger(true);
    steps(1);
    hf::Ray down{{0, 10, 0}, {0, -1, 0}};
    auto any = engine.physics().raycast(down, 20);
    ASSERT_TRUE(any);
    // The trigger at height 8 lies above the ball at 5, so the ray from 10 meets it first.
    EXPECT_EQ(&any->collider->gameObject(), &t);
    auto solid = engine.physics().raycast(down, 20, false);
    ASSERT_TRUE(solid);
    EXPECT_EQ(&solid->collider->gameObject(), &b);
    EXPECT_NEAR(solid->distance, 10 - 5 - 0.45f, 0.03f);  // fell one step before gravity went off
    // The nearest solid point is the ball's top at about 5.45, some 4.55 from the origin, which is
    // out of reach for 4.
    EXPECT_FALSE(engine.physics().raycast(down, 4.0f, false));
    // One collider alone, and out of range.
    auto* sphere = b.getComponent<hf::SphereCollider>();
    EXPECT_TRUE(sphere->raycast(down, 6));
    EXPECT_FALSE(sphere->raycast(down, 4));
    // This ray runs 3 units to the side of a ball with radius 0.45.
    EXPECT_FALSE(sphere->raycast({{3, 10, 0}, {0, -1, 0}}, 20));
}

TEST_F(PhysicsFixture, SeeThroughLayerStopsBallsButNotRays) {
    floor();
    hf::GameObject& b = ball({0, 0.45f, 0});
    hf::GameObject& glass = scene.createObject("Glass");
    glass.setLayer(hf::PhysicsWorld::kIgnoreRaycastLayer);
    glass.transform().setPosition({0, 3, 0});
    auto& pane = glass.addComponent<hf::BoxCollider>();
    pane.size = {4, 0.2f, 4};
    pane.refresh();
    // At x 1.5 the ball lands on the pane, which reaches to x 2, but stays off the line of the ray
    // at x 0.
    hf::GameObject& dropped = ball({1.5f, 6, 0});
    steps(40);
    // The glass holds the dropped ball up, yet a ray from above passes it and finds the one below.
    EXPECT_GT(dropped.transform().position().y, 3.0f);
    auto hit = engine.physics().raycast({{0, 10, 0}, {0, -1, 0}}, 20, false);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), &b);
}

TEST_F(PhysicsFixture, KinematicSolidFollowsItsTransformAndPushesBalls) {
    floor();
    hf::GameObject& b = ball({0, 0.45f, 0});
    hf::GameObject& pusher = scene.createObject("Pusher");
    pusher.transform().setPosition({-2, 0.5f, 0});
    // A collider without a RigidBody: the test moves it through its Transform alone. Its front
    // face starts at x -1.5, about 1 unit from the ball, so it arrives after some 11 of the 40
    // frames.
    pusher.addComponent<hf::BoxCollider>().size = {1, 1, 1};
    steps(10);
    for (int i = 0; i < 40; ++i) {
        pusher.transform().translate({0.1f, 0, 0});  // 5 units a second
        steps(1);
    }
    // The pusher's centre ends at x 2, so the ball can be past 1.5 only if it was pushed along.
    EXPECT_GT(b.transform().position().x, 1.5f);
    auto hit = engine.physics().raycast({{2.0f, 5, 0}, {0, -1, 0}}, 10);  // the box moved there
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), &pusher);
}

TEST_F(PhysicsFixture, ContinuousCollisionStopsFastBallsAtThinSolids) {
    engine.physics().setGravity({0, 0, 0});
    hf::GameObject& wall = scene.createObject("Wall");
    wall.transform().setPosition({0, 0, 5});
    wall.addComponent<hf::BoxCollider>().size = {10, 10, 0.1f};
    hf::GameObject& b = ball({0, 0, 0}, 0.45f, true);
    b.getComponent<hf::RigidBody>()->setVelocity({0, 0, 120});  // 2.4 units a step
    // Unhindered, the ball would travel 24 units in these steps, far beyond the wall at 5.
    steps(10);
    EXPECT_LT(b.transform().position().z, 5.0f);
}

TEST_F(PhysicsFixture, DisabledColliderLeavesTheWorldAndReturnsWhereItsTransformIs) {
    floor();
    hf::GameObject& b = ball({0, 0.45f, 0});
    steps(5);
    auto* col = b.getComponent<hf::SphereCollider>();
    col->setEnabled(false);
    EXPECT_FALSE(col->inWorld());
    // Moved while outside the world, so the collider has to take this new place when it comes
    // back.
    b.transform().setPosition({3, 4, 0});
    steps(5);
    EXPECT_EQ(b.transform().position(), (hf::Vec3{3, 4, 0}));  // not simulated while out
    col->setEnabled(true);
    b.getComponent<hf::RigidBody>()->setVelocity({0, 10, 0});
    steps(1);
    // A return at the old place would give an x near 0. The upward speed of 10 adds a little under
    // 0.2 to y in this one step.
    EXPECT_NEAR(b.transform().position().x, 3.0f, 1e-4f);
    EXPECT_GT(b.transform().position().y, 4.0f);
}

TEST_F(PhysicsFixture, NoStepsWhilePaused) {
    hf::GameObject& b = ball({0, 5, 0});
    engine.time().timeScale = 0;
    steps(10);
    // Compared exactly, because without a step nothing may write to the position.
    EXPECT_EQ(b.transform().position().y, 5.0f);
    EXPECT_EQ(engine.physics().stepCount(), 0);
}

}  // namespace
