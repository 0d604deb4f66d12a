// The first-shot hint in a real level on a fresh data folder: the hand over a resting ball until
// the first basket ever, gone while a ball is held, never back after a restart; and the
// "faster!" cue after a throw too slow to reach the rim, the first three times only.

#include <gtest/gtest.h>

#include "engine/platform/Settings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTween.h"
#include "game/play/FirstShotHint.h"
#include "game/play/StageFixture.h"
#include "game/state/LocalSettings.h"

namespace {

class FirstShotHintTest : public stage_test::StageFixture {
protected:
    bool handShown() { return shown("Canvas/FirstShotHint/Hand"); }
    bool cueShown() { return shown("Canvas/FirstShotHint/FasterCue"); }
    // Runs up to `frames` frames; whether the hand showed in any of them.
    bool handShowsWithin(int frames) {
        for (int i = 0; i < frames; ++i) {
            if (handShown()) return true;
            h.step();
        }
        return handShown();
    }
};

TEST_F(FirstShotHintTest, TheHandShowsTheFlickUntilTheFirstBasketEverAndNeverReturns) {
    startLevel(1);
    ASSERT_TRUE(handShowsWithin(60));  // already during the intro: a flick is a flick then
    // It starts on a ball that can be picked up, and slides up past the middle of the screen.
    hf::GameObject* ball = ballInReach();
    ASSERT_NE(ball, nullptr);
    const hf::Vec2 start =
        h.scene().find("Canvas/FirstShotHint/Hand")->getComponent<hf::RectTransform>()->anchoredPosition;
    EXPECT_NEAR(start.y, screenOf(ball->transform().position()).y, 2.0f);  // the 720x1280 screen is the canvas
    float highest = start.y;
    for (int i = 0; i < 60 && handShown(); ++i) {
        highest = std::max(
            highest,
            h.scene().find("Canvas/FirstShotHint/Hand")->getComponent<hf::RectTransform>()->anchoredPosition.y);
        h.step();
    }
    EXPECT_GT(highest, 640.0f);

    // A held ball hides it.
    openGate();
    ASSERT_TRUE(handShowsWithin(120));
    ball = ballInReach();
    ASSERT_NE(ball, nullptr);
    h.engine().input().fingerDown(screenOf(ball->transform().position()));
    h.step(2);
    EXPECT_FALSE(handShown());
    h.engine().input().fingerUp(screenOf(ball->transform().position()));
    h.step(60);

    // The first basket ends it, in the settings (not the save file).
    EXPECT_FALSE(game::LocalSettings::firstBasketMade(h.engine().settings()));
    quickFlick();
    for (int i = 0; i < 120 && goal().Score == 0; ++i) h.step();
    ASSERT_GT(goal().Score, 0);
    EXPECT_TRUE(game::LocalSettings::firstBasketMade(h.engine().settings()));
    EXPECT_FALSE(handShowsWithin(300));

    // A restart of the game on the same data folder: no hand.
    testing_support::GameHarness again(h.dataDir());
    game::hDataManager::getInstance(again.scene());
    again.step();
    ASSERT_TRUE(game::ChallengeStart::writeParameters(again.scene(), 1));
    again.load(game::Scene_InGame);
    for (int i = 0; i < 400; ++i) {
        ASSERT_EQ(again.scene().find("Canvas/FirstShotHint/Hand"), nullptr) << "frame " << i;
        again.step();
    }
}

TEST_F(FirstShotHintTest, ASlowThrowSaysFasterTheFirstThreeTimes) {
    startLevel(1);
    openGate();
    int cues = 0;
    for (int throwNo = 0; throwNo < 5; ++throwNo) {
        hf::GameObject* ball = nullptr;
        for (int i = 0; i < 360 && !(ball = ballInReach()); ++i) h.step();
        ASSERT_NE(ball, nullptr);
        slowFlick();
        bool seen = false;
        for (int i = 0; i < 30; ++i, h.step()) seen = seen || cueShown();
        cues += seen ? 1 : 0;
        h.step(90);
    }
    EXPECT_EQ(cues, 3);
    EXPECT_EQ(goal().Score, 0);
    EXPECT_EQ(h.engine().settings().getInt(game::LocalSettings::kSlowCuesKey), 3);
    // A quick flick is no cue.
    quickFlick();
    h.step(20);
    EXPECT_FALSE(cueShown());
}

}  // namespace
