// The pictures queued while the intro waits are the ones the main menu's first screen shows
// (the daily reward popup of a first start included): none of its pictures is left to load in its
// first frame but the language's own reward picture.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/UiRenderer.h"
#include "game/scenes/MainMenuSceneBuilder.h"
#include "game/state/SCENENUM.h"
#include "support/GameHarness.h"

TEST(MenuPrefetch, TheFirstMenuScreenShowsOnlyPicturesQueuedDuringTheIntro) {
    testing_support::GameHarness h;
    h.load(game::Scene_Intro);
    std::set<std::string> queued;
    for (std::string path; h.engine().resources().nextPrefetch(path);) queued.insert(path);
    EXPECT_TRUE(queued.count("UI/0_main/bg_main"));
    h.step(95);
    ASSERT_EQ(h.engine().scenes().current(), game::Scene_MainMenu);
    hf::UiDrawList ui;
    hf::UiRenderer::collect(h.scene(), ui);
    std::size_t pictures = 0;
    for (const hf::UiDrawList::Item& it : ui.items()) {
        if (it.isText || it.sprite.sprite.empty() || it.sprite.sprite.rfind("UI/2_result/RewardAD/", 0) == 0) continue;
        ++pictures;
        EXPECT_TRUE(queued.count(it.sprite.sprite)) << it.sprite.sprite << " is shown but was not queued";
    }
    EXPECT_GT(pictures, 15u);
}
