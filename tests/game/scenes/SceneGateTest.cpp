// A scene whose asset packs are still on their way waits behind a loading indicator that takes
// every touch, and opens the frame after they have all arrived; picking a court on the main menu
// fetches its packs ahead. On the desktop, with no pack table, nothing ever waits.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/AssetPacks.h"
#include "engine/core/Engine.h"
#include "engine/ui/UiEventSystem.h"
#include "game/menu/StageSelectManager.h"
#include "game/play/ChallengeStart.h"
#include "game/scenes/LoadingIndicator.h"
#include "game/state/SCENENUM.h"
#include "support/GameHarness.h"

using testing_support::GameHarness;

namespace {

class SceneGate : public ::testing::Test {
protected:
    void SetUp() override {
        h.load(game::Scene_MainMenu);
        h.step(5);
        // Court 2's pack and the play screens' pack, not here yet.
        packs().add("court2", {file("Courts/floor2.png"), file("Audio/t2.ogg")});
        packs().add("play", {file("UI/1_ingame/timeout_1.png")});
        packs().setFetcher([this](const std::string& p) { fetched.push_back(p); });
    }
    hf::AssetPacks& packs() { return h.engine().packs(); }
    std::string file(const std::string& rel) { return (dir.path() / rel).string(); }
    void arrive(const std::string& rel) {
        std::filesystem::create_directories((dir.path() / rel).parent_path());
        std::ofstream(dir.path() / rel) << "x";
    }
    bool indicatorShown() {
        hf::GameObject* o = h.scene().find(game::LoadingIndicator::kObjectName);
        return o && o->activeInHierarchy();
    }
    int current() { return h.engine().scenes().current(); }

    GameHarness h;
    testing_support::TempDir dir;
    std::vector<std::string> fetched;
};

TEST_F(SceneGate, ACourtWaitsForItsPacksBehindTheIndicatorThenOpens) {
    ASSERT_TRUE(game::ChallengeStart::begin(h.scene(), 2));
    h.step(10);
    EXPECT_EQ(current(), game::Scene_MainMenu);
    EXPECT_TRUE(indicatorShown());
    EXPECT_EQ(fetched, (std::vector<std::string>{"court2", "play"}));
    // Nothing below the indicator answers a touch.
    for (hf::Vec2 p : {hf::Vec2{360, 640}, hf::Vec2{100, 150}, hf::Vec2{650, 1200}})
        EXPECT_EQ(hf::UiEventSystem::getInstance(h.scene()).hitTest(p), nullptr);

    arrive("Courts/floor2.png");
    arrive("Audio/t2.ogg");
    h.step(5);
    EXPECT_EQ(current(), game::Scene_MainMenu) << "the play pack is still missing";
    arrive("UI/1_ingame/timeout_1.png");
    h.step(2);
    EXPECT_EQ(current(), game::Scene_InGame);
    EXPECT_FALSE(indicatorShown());
    EXPECT_EQ(fetched.size(), 2u) << "each pack fetched once";
}

TEST_F(SceneGate, OpeningAStagePopupFetchesItsCourtAhead) {
    auto* menu = h.scene().findObjectOfType<game::StageSelectManager>();
    ASSERT_NE(menu, nullptr);
    menu->ShowStage_2_Popup();  // court 2 is still locked: nothing fetched for it
    EXPECT_TRUE(fetched.empty());
    menu->ShowStage_1_Popup();
    EXPECT_EQ(fetched, std::vector<std::string>{"play"}) << "court 1 has no pack in this table";
    EXPECT_FALSE(indicatorShown());
}

TEST(SceneGateDesktop, WithoutAPackTableNothingWaits) {
    GameHarness h;
    h.load(game::Scene_MainMenu);
    h.step(3);
    ASSERT_TRUE(game::ChallengeStart::begin(h.scene(), 3));
    h.step(3);
    EXPECT_EQ(h.engine().scenes().current(), game::Scene_InGame);
    EXPECT_EQ(h.scene().find(game::LoadingIndicator::kObjectName), nullptr);
}

}  // namespace
