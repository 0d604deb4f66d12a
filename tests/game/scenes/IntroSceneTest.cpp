// The intro scene's timed step: 1.5 s after its first frame it opens the main menu.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Engine.h"
#include "game/state/SCENENUM.h"
#include "game/state/hDataManager.h"
#include "support/GameHarness.h"

using game::hDataManager;
using testing_support::GameHarness;

// The main menu clears bIsCross when it opens; a probe in its place records what it was given.
struct MenuProbe {
    explicit MenuProbe(GameHarness& h) {
        h.engine().scenes().registerScene(game::Scene_MainMenu, "MainMenuProbe", [this](hf::Scene& s) {
            ++opened;
            crossFlag = hDataManager::getInstance(s).bIsCross;
        });
    }
    int opened = 0;
    bool crossFlag = false;
};

TEST(IntroSceneTest, OpensTheMainMenuOneAndAHalfSecondsAfterItsFirstFrame) {
    GameHarness h;
    MenuProbe menu(h);
    h.load(game::Scene_Intro);
    h.step(90);
    EXPECT_EQ(h.engine().scenes().current(), game::Scene_Intro);
    h.step(2);
    EXPECT_EQ(h.engine().scenes().current(), game::Scene_MainMenu);
    EXPECT_EQ(menu.opened, 1);
    // First use (no save file at launch): no cross-promotion popup.
    EXPECT_TRUE(hDataManager::getInstance(h.scene()).isFirstUse);
    EXPECT_FALSE(menu.crossFlag);
}

TEST(IntroSceneTest, ReturningPlayerGetsTheCrossPromotionFlag) {
    testing_support::TempDir dir;
    {
        GameHarness first(dir.path());
        hDataManager::getInstance(first.scene()).SaveData();
    }
    GameHarness h(dir.path());
    MenuProbe menu(h);
    h.load(game::Scene_Intro);
    h.step(92);
    EXPECT_EQ(menu.opened, 1);
    EXPECT_FALSE(hDataManager::getInstance(h.scene()).isFirstUse);
    EXPECT_TRUE(menu.crossFlag);
}

TEST(IntroSceneTest, LeavingAChallengeReturnsThroughTheIntroToTheMainMenu) {
    GameHarness h;
    h.load(game::Scene_InGame);
    h.engine().scenes().load(game::Scene_Intro);
    h.step();
    EXPECT_EQ(h.engine().scenes().current(), game::Scene_Intro);
    h.step(92);
    EXPECT_EQ(h.engine().scenes().current(), game::Scene_MainMenu);
}
