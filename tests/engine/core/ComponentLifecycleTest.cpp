// The engine contract for objects and components: lifecycle order, activation, destruction,
// look-ups and checked references.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace {

using Calls = std::vector<std::string>;

// Records every lifecycle call of a component as "name.call" in a shared log, which the tests
// compare whole, so a missing, extra or misplaced call fails. Tests drive the engine by hand with
// frame(seconds), and often clear the log between steps to look at one phase alone. A second small
// component counts its awakes for the checks on single instances.
class Recorder : public hf::Component {
public:
    Recorder(Calls& log, std::string name) : log_(log), name_(std::move(name)) {}

protected:
    void awake() override { log_.push_back(name_ + ".awake"); }
    void onEnable() override { log_.push_back(name_ + ".onEnable"); }
    void start() override { log_.push_back(name_ + ".start"); }
    void update() override { log_.push_back(name_ + ".update"); }
    void fixedUpdate() override { log_.push_back(name_ + ".fixedUpdate"); }
    void onDisable() override { log_.push_back(name_ + ".onDisable"); }
    void onDestroy() override { log_.push_back(name_ + ".onDestroy"); }

private:
    // A reference to the fixture's log, which has to outlive the component because onDestroy()
    // still writes to it.
    Calls& log_;
    std::string name_;
};

// Gives each test a fresh engine with an empty log, so calls from one test cannot show up in
// another.
struct EngineFixture : ::testing::Test {
    hf::EngineConfig cfg() {
        hf::EngineConfig c;
        c.dataDir = std::filesystem::temp_directory_path() / "hoopflick-core-tests";
        return c;
    }
    Calls log;  // declared first: the engine's objects still report while it shuts down
    hf::Engine engine{cfg()};
};

TEST_F(EngineFixture, LifecycleRunsInFrameOrder) {
    auto& o = engine.scene().createObject("A");
    o.addComponent<Recorder>(log, "a");
    EXPECT_EQ(log, (Calls{"a.awake", "a.onEnable"}));  // at once on an active object
    log.clear();
    engine.frame(0.02f);  // one physics step exactly
    EXPECT_EQ(log, (Calls{"a.start", "a.fixedUpdate", "a.update"}));
    log.clear();
    engine.frame(0.01f);  // not enough for a physics step
    EXPECT_EQ(log, (Calls{"a.update"}));
}

TEST_F(EngineFixture, SceneBuildWiresBeforeAnyAwake) {
    engine.scenes().registerScene(7, "Test", [&](hf::Scene& s) {
        s.createObject("A").addComponent<Recorder>(log, "a");
        auto& hidden = s.createObject("B");
        hidden.addComponent<Recorder>(log, "b");
        // Hidden before the build ends, so neither awake nor onEnable reaches it until it is
        // shown; the first expected log holds nothing from "b".
        hidden.setActive(false);
        log.push_back("built");
    });
    engine.scenes().loadNow(7);
    EXPECT_EQ(log, (Calls{"built", "a.awake", "a.onEnable"}));
    log.clear();
    // The plain find() passes over inactive objects, so this look-up is needed to reach the hidden
    // one.
    engine.scene().findIncludingInactive("B")->setActive(true);
    EXPECT_EQ(log, (Calls{"b.awake", "b.onEnable"}));
}

TEST_F(EngineFixture, HidingAParentHidesTheSubtree) {
    auto& parent = engine.scene().createObject("Panel");
    auto& child = engine.scene().createObject("Button", &parent);
    child.addComponent<Recorder>(log, "c");
    engine.frame(1.0f / 60);
    log.clear();
    parent.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    // The child keeps its own active flag while its parent is hidden, which is why showing the
    // parent alone brings it back. It was awake already, so only onEnable follows.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_EQ(log, (Calls{"c.onDisable"}));
    log.clear();
    engine.frame(1.0f / 60);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(engine.scene().find("Panel/Button"), nullptr);
    parent.setActive(true);
    EXPECT_EQ(engine.scene().find("Panel/Button"), &child);
    EXPECT_EQ(log, (Calls{"c.onEnable"}));
}

TEST_F(EngineFixture, DestroyIsDeferredAndRefsExpire) {
    auto& o = engine.scene().createObject("Gone");
    auto& r = o.addComponent<Recorder>(log, "g");
    hf::Ref<Recorder> ref(&r);
    hf::Ref<hf::GameObject> objRef(&o);
    engine.frame(1.0f / 60);
    log.clear();
    // destroy() disables the component at once but leaves the object alive; onDestroy and the
    // expiry of both references come with the next frame.
    engine.scene().destroy(o);
    EXPECT_TRUE(ref);  // still there until the frame ends
    EXPECT_EQ(log, (Calls{"g.onDisable"}));
    engine.frame(1.0f / 60);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objRef);
    EXPECT_EQ(log, (Calls{"g.onDisable", "g.onDestroy"}));
}

TEST_F(EngineFixture, LookupsByTypeSkipInactiveUnlessAsked) {
    auto& o = engine.scene().createObject("Hidden");
    o.addComponent<Recorder>(log, "h");
    o.setActive(false);
    EXPECT_EQ(engine.scene().findObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(engine.scene().findObjectOfType<Recorder>(true), nullptr);
    EXPECT_EQ(o.getComponent<Recorder>()->typeName(), "Recorder");
}

// Counts its awakes in a public field, so a test can tell a single awake from a repeated one.
class Single : public hf::Component {
public:
    int awakes = 0;

protected:
    void awake() override { ++awakes; }
};

TEST_F(EngineFixture, SingleInstanceIsRecordedFoundOrCreatedAwakeOnce) {
    hf::Scene& scene = engine.scene();
    // Created while a scene is being built: woken at once all the same, and recorded.
    scene.beginBuild();
    Single& created = scene.singleInstance<Single>("SingleCarrier");
    EXPECT_EQ(created.awakes, 1);
    scene.endBuild();
    // Ending the build must not wake a component that was already woken during it.
    EXPECT_EQ(created.awakes, 1);
    EXPECT_EQ(created.gameObject().name(), "SingleCarrier");
    EXPECT_EQ(scene.instance<Single>(), &created);
    // With an instance on record the name is ignored, so no object called "Other" is made.
    EXPECT_EQ(&scene.singleInstance<Single>("Other"), &created);
    EXPECT_EQ(scene.find("Other"), nullptr);

    // Once the recorded one is gone, an unrecorded one in the scene (inactive too) is taken.
    scene.destroy(created.gameObject());
    // Destruction is deferred, so a frame has to pass before the recorded instance is really gone.
    engine.frame(0.01f);
    auto& hidden = scene.createObject("Hidden");
    Single& existing = hidden.addComponent<Single>();
    hidden.setActive(false);
    // An existing component is adopted even on an inactive object, and no carrier object is
    // created.
    EXPECT_EQ(&scene.singleInstance<Single>("SingleCarrier"), &existing);
    EXPECT_EQ(scene.instance<Single>(), &existing);
    EXPECT_EQ(scene.find("SingleCarrier"), nullptr);
}

TEST_F(EngineFixture, FixedStepsFollowScaledTime) {
    auto& o = engine.scene().createObject("A");
    o.addComponent<Recorder>(log, "a");
    // Drops the awake and onEnable entries logged when the component was added.
    log.clear();
    // Steps last 0.02 s, so one second holds 50 of them. A single frame of 0.0167 s is too short
    // for a step; the remainder carries over, and after two frames 0.033 s is enough for one.
    for (int i = 0; i < 60; ++i) engine.frame(1.0f / 60);  // one second
    auto steps = std::count(log.begin(), log.end(), "a.fixedUpdate");
    EXPECT_EQ(steps, 50);
    log.clear();
    // A zero scale stops the physics steps, yet update() still runs on each of the 60 frames, with
    // a deltaTime of 0.
    engine.time().timeScale = 0;
    for (int i = 0; i < 60; ++i) engine.frame(1.0f / 60);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a.fixedUpdate"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a.update"), 60);
    EXPECT_FLOAT_EQ(engine.time().deltaTime, 0.0f);
}

TEST_F(EngineFixture, PostedCallsRunAtTheNextFrameStart) {
    int ran = 0;
    // The call is held rather than run on the spot, so ran stays 0 until a frame begins.
    engine.post([&] { ++ran; });
    EXPECT_EQ(ran, 0);
    engine.frame(1.0f / 60);
    EXPECT_EQ(ran, 1);
}

}  // namespace
