// When start() runs: once, before the first update, in the scene's order (objects as created,
// components as added), for components added, shown, enabled or destroyed at any point of a frame.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace {

using Calls = std::vector<std::string>;

// Logs start, update and fixedUpdate; optional actions run inside start() and update().
class Probe : public hf::Component {
public:
    Probe(Calls& log, std::string name) : log_(log), name_(std::move(name)) {}
    std::function<void()> onStart;
    std::function<void()> onUpdate;

protected:
    void start() override {
        log_.push_back(name_ + ".start");
        if (onStart) onStart();
    }
    void update() override {
        log_.push_back(name_ + ".update");
        if (onUpdate) onUpdate();
    }
    void fixedUpdate() override { log_.push_back(name_ + ".fixed"); }

private:
    Calls& log_;
    std::string name_;
};

// Only a start(): it must start all the same though the frame has no update() to give it.
class StartOnly : public hf::Component {
public:
    StartOnly(Calls& log, std::string name) : log_(log), name_(std::move(name)) {}

protected:
    void start() override { log_.push_back(name_ + ".start"); }

private:
    Calls& log_;
    std::string name_;
};

// update() overridden out of the engine's sight (private), and inherited from a parent class.
class PrivateUpdate : public hf::Component {
public:
    explicit PrivateUpdate(int& count) : count_(count) {}

private:
    void update() override { ++count_; }
    int& count_;
};
class InheritedUpdate : public PrivateUpdate {
public:
    using PrivateUpdate::PrivateUpdate;
};
class PublicFixed : public hf::Component {
public:
    explicit PublicFixed(int& count) : count_(count) {}
    void fixedUpdate() override { ++count_; }

private:
    int& count_;
};

struct StartFixture : ::testing::Test {
    hf::EngineConfig cfg() {
        hf::EngineConfig c;
        c.dataDir = std::filesystem::temp_directory_path() / "hoopflick-start-tests";
        return c;
    }
    Calls starts() const {
        Calls out;
        for (const auto& c : log)
            if (c.ends_with(".start")) out.push_back(c);
        return out;
    }
    void frame(float seconds = 0.01f) { engine.frame(seconds); }  // too short for a fixed step
    Calls log;
    hf::Engine engine{cfg()};
    hf::Scene& scene = engine.scene();
};

TEST_F(StartFixture, StartsOnceBeforeTheFirstUpdateInSceneOrder) {
    auto& a = scene.createObject("A");
    auto& b = scene.createObject("B");
    auto& hidden = scene.createObject("Hidden");
    hidden.setActive(false);
    hidden.addComponent<Probe>(log, "h");
    b.addComponent<Probe>(log, "b1");
    a.addComponent<Probe>(log, "a1");
    b.addComponent<StartOnly>(log, "b2");
    a.addComponent<Probe>(log, "a2");
    hidden.setActive(true);  // shown after the others were added: still in its place
    frame(0.02f);
    EXPECT_EQ(log, (Calls{"a1.start", "a2.start", "b1.start", "b2.start", "h.start", "a1.fixed", "a2.fixed", "b1.fixed",
                          "h.fixed", "a1.update", "a2.update", "b1.update", "h.update"}));
    log.clear();
    hidden.setActive(false);
    hidden.setActive(true);
    auto& late = a.addComponent<StartOnly>(log, "a3");
    late.setEnabled(false);
    late.setEnabled(true);
    frame();
    EXPECT_EQ(starts(), (Calls{"a3.start"}));  // shown again or toggled: nothing starts twice
    log.clear();
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_TRUE(starts().empty());
}

TEST_F(StartFixture, ScenesBuiltStartOnTheirFirstFrameInCreationOrder) {
    engine.scenes().registerScene(5, "Built", [&](hf::Scene& s) {
        auto& first = s.createObject("First");
        auto& second = s.createObject("Second");
        second.addComponent<Probe>(log, "s");
        first.addComponent<StartOnly>(log, "f");
        auto& off = s.createObject("Off");
        off.addComponent<Probe>(log, "o");
        off.setActive(false);
    });
    engine.scenes().loadNow(5);
    EXPECT_TRUE(starts().empty());
    frame();
    EXPECT_EQ(starts(), (Calls{"f.start", "s.start"}));
    log.clear();
    scene.findIncludingInactive("Off")->setActive(true);
    frame(0.02f);
    EXPECT_EQ(log, (Calls{"o.start", "s.fixed", "o.fixed", "s.update", "o.update"}));
}

TEST_F(StartFixture, ComponentsMadeDuringAFrameStartAsTheirStepAllows) {
    auto& host = scene.createObject("Host");
    auto& maker = host.addComponent<Probe>(log, "m");
    // Made during a start(): no fixedUpdate before it started; starts just before its update.
    maker.onStart = [&] { scene.createObject("FromStart").addComponent<Probe>(log, "fs"); };
    frame(0.02f);
    EXPECT_EQ(log, (Calls{"m.start", "m.fixed", "m.update", "fs.start", "fs.update"}));
    log.clear();
    // Made during an update(): starts at the next frame's start step.
    bool made = false;
    maker.onUpdate = [&] {
        if (!made) scene.createObject("FromUpdate").addComponent<Probe>(log, "fu");
        made = true;
    };
    frame(0.02f);
    EXPECT_EQ(log, (Calls{"m.fixed", "fs.fixed", "m.update", "fs.update"}));
    log.clear();
    frame(0.02f);
    EXPECT_EQ(log, (Calls{"fu.start", "m.fixed", "fs.fixed", "fu.fixed", "m.update", "fs.update", "fu.update"}));
}

TEST_F(StartFixture, ChangesDuringTheStartStepAffectLaterStarts) {
    auto& first = scene.createObject("First").addComponent<Probe>(log, "1");
    auto& hidden = scene.createObject("Hidden").addComponent<Probe>(log, "2");
    auto& gone = scene.createObject("Gone").addComponent<Probe>(log, "3");
    auto& goneNow = scene.createObject("GoneNow").addComponent<Probe>(log, "4");
    auto& off = scene.createObject("Off").addComponent<Probe>(log, "5");
    off.setEnabled(false);
    first.onStart = [&] {
        hidden.gameObject().setActive(false);
        scene.destroy(gone.gameObject());
        scene.destroyImmediate(goneNow.gameObject());
        off.setEnabled(true);  // was not due when the step began: starts before its update
    };
    frame();
    EXPECT_EQ(log, (Calls{"1.start", "1.update", "5.start", "5.update"}));
    log.clear();
    hidden.gameObject().setActive(true);
    frame(0.02f);
    EXPECT_EQ(log, (Calls{"2.start", "1.fixed", "2.fixed", "5.fixed", "1.update", "2.update", "5.update"}));
}

TEST_F(StartFixture, DestroyedOrDisabledBeforeTheFirstFrameNeverStarts) {
    auto& gone = scene.createObject("Gone");
    gone.addComponent<Probe>(log, "g");
    auto& goneNow = scene.createObject("GoneNow");
    goneNow.addComponent<Probe>(log, "n");
    auto& parent = scene.createObject("Parent");
    scene.createObject("Child", &parent).addComponent<Probe>(log, "c");
    auto& off = scene.createObject("Off").addComponent<Probe>(log, "o");
    off.setEnabled(false);
    scene.destroy(gone);
    scene.destroyImmediate(goneNow);
    scene.destroyImmediate(parent);  // its child goes with it
    for (int i = 0; i < 3; ++i) frame(0.02f);
    EXPECT_TRUE(log.empty());
    off.setEnabled(true);
    frame(0.02f);
    EXPECT_EQ(log, (Calls{"o.start", "o.fixed", "o.update"}));
}

TEST_F(StartFixture, UpdatesReachEveryOverrideHoweverDeclared) {
    int privateCount = 0;
    int inheritedCount = 0;
    int fixedCount = 0;
    auto& o = scene.createObject("O");
    o.addComponent<PrivateUpdate>(privateCount);
    o.addComponent<InheritedUpdate>(inheritedCount);
    o.addComponent<PublicFixed>(fixedCount);
    for (int i = 0; i < 3; ++i) frame(0.02f);
    EXPECT_EQ(privateCount, 3);
    EXPECT_EQ(inheritedCount, 3);
    EXPECT_EQ(fixedCount, 3);
}

}  // namespace
