// Scene loads take effect at the end of the frame and keep the persistent objects.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace {

// Counts its own updates and reports its end through a flag, so a test can tell which objects came
// through a scene change. The first test queues a load, checks that the old scene still stands,
// runs one frame, then checks the new objects and the survivors by address. The second asks for a
// number nobody registered and expects nothing to be queued.
class Marker : public hf::Component {
public:
    int updates = 0;
    // Points to a bool in the test, since the component is gone when the result is read; null
    // means no report.
    bool* destroyedFlag = nullptr;

protected:
    void update() override { ++updates; }
    void onDestroy() override {
        if (destroyedFlag) *destroyedFlag = true;
    }
};

TEST(SceneManagerTest, DeferredLoadKeepsSurvivors) {
    hf::EngineConfig c;
    c.dataDir = std::filesystem::temp_directory_path() / "hoopflick-core-tests";
    hf::Engine engine(c);
    engine.scenes().registerScene(1, "One", [](hf::Scene& s) { s.createObject("OneThing"); });
    engine.scenes().registerScene(2, "Two", [](hf::Scene& s) { s.createObject("TwoThing"); });
    engine.scenes().loadNow(1);

    auto& keeper = engine.scene().createObject("Keeper");
    auto& kept = keeper.addComponent<Marker>();
    keeper.setPersistent(true);
    // Not marked persistent itself: it has to survive through its parent.
    auto& keeperChild = engine.scene().createObject("KeeperChild", &keeper);
    bool goneDestroyed = false;
    engine.scene().find("OneThing")->addComponent<Marker>().destroyedFlag = &goneDestroyed;

    engine.scenes().load(2);
    EXPECT_NE(engine.scene().find("OneThing"), nullptr);  // not before the frame ends
    engine.frame(1.0f / 60);
    EXPECT_EQ(engine.scenes().current(), 2);
    EXPECT_TRUE(goneDestroyed);
    EXPECT_EQ(engine.scene().find("OneThing"), nullptr);
    EXPECT_NE(engine.scene().find("TwoThing"), nullptr);
    EXPECT_EQ(engine.scene().find("Keeper"), &keeper);
    EXPECT_EQ(engine.scene().find("Keeper/KeeperChild"), &keeperChild);
    // Taken after the load frame, so exactly one further update is expected from the next frame.
    int before = kept.updates;
    engine.frame(1.0f / 60);
    EXPECT_EQ(kept.updates, before + 1);
}

TEST(SceneManagerTest, UnknownSceneNumberIsRefused) {
    hf::EngineConfig c;
    c.dataDir = std::filesystem::temp_directory_path() / "hoopflick-core-tests";
    hf::Engine engine(c);
    engine.scenes().load(42);
    EXPECT_FALSE(engine.scenes().pending());
}

}  // namespace
