// The stage play scene through the GL renderer, as a player sees it: the court mid-level, the
// pause popup and the two result popups. Each shot is saved (screens/stage_*.png) and each
// popup must be drawn over its own rectangle, on screen, clear of the scoreboard's buttons.

#include "../play/StageFixture.h"
#include "ScreenshotCamera.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTween.h"
#include "game/play/ScoreBoard.h"

namespace stage_test {

namespace {
using screens_test::ScreenshotCamera;
}  // namespace

class StageScreens : public StageFixture {
protected:
    void SetUp() override { ASSERT_TRUE(camera.valid()) << "no GL context: " << camera.error(); }
    hf::UiRect rect(const std::string& path) { return ScreenshotCamera::rectOf(h.scene(), path); }
    // The element covers most of its rectangle in `shot` and lies on screen.
    void expectDrawn(const std::string& path, const hf::Picture& shot, float share = 0.6f) {
        EXPECT_TRUE(ScreenshotCamera::onScreen(rect(path))) << path;
        EXPECT_GT(camera.drawnShare(path, shot), share) << path << " is not drawn over its rectangle";
    }

    ScreenshotCamera camera{h.engine()};
};

TEST_F(StageScreens, PlayingCourtShowsTheScoreboardClearOfItsButtons) {
    startLevel(1);
    openGate();
    h.step(30);
    hf::Picture playing = camera.save("stage_playing");
    expectDrawn("Canvas/ScoreBoard", playing);
    expectDrawn("Canvas/ScoreBoard/CenterInfo", playing, 0.3f);
    const hf::UiRect board = rect("Canvas/ScoreBoard");
    for (const char* button : {"Canvas/PauseButton", "Canvas/SoundButton"}) {
        EXPECT_TRUE(ScreenshotCamera::onScreen(rect(button))) << button;
        EXPECT_FALSE(ScreenshotCamera::overlap(rect(button), board)) << button << " covers the scoreboard";
    }
    // The level number sits under the centre picture's word, inside the scoreboard.
    const hf::UiRect word = rect("Canvas/ScoreBoard/CenterInfo"), number = rect("Canvas/ScoreBoard/CenterInfo/LvText");
    EXPECT_FALSE(ScreenshotCamera::overlap(word, number));
    EXPECT_GE(number.min.y, board.min.y);
}

// A four-digit target with the new-record star up: the star stands clear of the number's box and
// of the clock, on the scoreboard.
TEST_F(StageScreens, NewRecordStarStandsClearOfALongTarget) {
    startLevel(1);
    store().iPurposeScore = 1000;  // read when the scoreboard starts
    openGate();
    controller()->scoreBoard()->newImage->setActive(true);
    h.step(3);
    hf::Picture shot = camera.save("stage_record_star");
    ASSERT_EQ(h.scene().find("Canvas/ScoreBoard/CenterInfo/TargetText")->getComponent<hf::Text>()->text(), "1000");
    const hf::UiRect star = rect("Canvas/ScoreBoard/NewImage"), board = rect("Canvas/ScoreBoard");
    expectDrawn("Canvas/ScoreBoard/NewImage", shot, 0.3f);
    EXPECT_FALSE(ScreenshotCamera::overlap(star, rect("Canvas/ScoreBoard/CenterInfo/TargetText")));
    EXPECT_FALSE(ScreenshotCamera::overlap(star, rect("Canvas/ScoreBoard/TimeText")));
    EXPECT_GE(star.min.x, board.min.x);
    EXPECT_LE(star.max().x, board.max().x);
}

TEST_F(StageScreens, PausePopupCoversTheCourt) {
    startLevel(1);
    openGate();
    hf::Picture before = camera.shot();
    ASSERT_TRUE(click("Canvas/PauseButton"));
    hf::Picture paused = camera.save("stage_pause");
    const hf::UiRect popup = rect("Canvas/PausePanel/PausePopup");
    EXPECT_TRUE(ScreenshotCamera::onScreen(popup));
    EXPECT_GT(ScreenshotCamera::changedShare(before, paused, popup), 0.6f);
    expectDrawn("Canvas/PausePanel/PausePopup", paused);  // the popup itself, not just the dimming
    expectDrawn("Canvas/PausePanel/PausePopup/ResumeButton", paused);
}

TEST_F(StageScreens, SuccessResultShowsItsPanelAndNextButton) {
    startLevel(1);
    for (int basket = 0; basket < 10; ++basket) goal().AddScore(3);  // exactly the target
    openGate();
    runToResult();
    h.step(120);  // the score lines count up
    hf::Picture result = camera.save("stage_success");
    expectDrawn("Canvas/ResultPanel/SuccessResult", result);
    expectDrawn("Canvas/ResultPanel/SuccessResult/NextButton", result);
}

TEST_F(StageScreens, FailureResultShowsTheContinueOffer) {
    startLevel(1);
    goal().Score = 29;
    openGate();
    runToResult();
    h.step(60);  // the offer's bar runs down a little
    hf::Picture result = camera.save("stage_failure");
    expectDrawn("Canvas/ResultPanel/FailResult", result);
    expectDrawn("Canvas/ResultPanel/FailResult/ContinueObj/ContinueButton", result);
    expectDrawn("Canvas/ResultPanel/FailResult/ContinueObj/ProgressBar", result, 0.3f);
    // The price stays on its button.
    const hf::UiRect button = rect("Canvas/ResultPanel/FailResult/ContinueObj/ContinueButton"),
                     price = rect("Canvas/ResultPanel/FailResult/ContinueObj/ContinueButton/Price");
    EXPECT_TRUE(price.min.x >= button.min.x && price.max().x <= button.max().x);
}

// A new player's level start: the level's goal over the see-through gate, and the first-shot hint's
// hand resting on a ball before it slides up.
TEST_F(StageScreens, LevelStartShowsTheGoalAndTheHintsHandOnABall) {
    startLevel(1);
    hf::UiTween* hand = h.scene().find("Canvas/FirstShotHint")->findChild("Hand")->getComponent<hf::UiTween>();
    for (int i = 0; i < 60 && !hand->playing(); ++i) h.step();
    h.step(10);  // the finger rests on the ball
    ASSERT_TRUE(hand->playing());
    hf::Picture shot = camera.save("stage_start_hint");
    expectDrawn("Canvas/StageStartBanner", shot);
    expectDrawn("Canvas/FirstShotHint/Hand", shot, 0.35f);
    // The hand points at a ball: the ball under its fingertip, lying in the lower half.
    const hf::UiRect handRect = rect("Canvas/FirstShotHint/Hand");
    EXPECT_LT(handRect.min.y, 640.0f);
    EXPECT_FALSE(ScreenshotCamera::overlap(handRect, rect("Canvas/StageStartBanner")));
}

// A clean basket: the gold burst at the hoop and "+3" rising from it; then three in a row.
TEST_F(StageScreens, BasketBurstPointsAndStreak) {
    startLevel(1);
    openGate();
    h.step(10);
    goal().AddScore(3);
    h.step(8);
    hf::Picture basket = camera.save("stage_basket_burst");
    expectDrawn("Canvas/BasketFeedback/Burst", basket, 0.15f);  // rays and a ring: much of it stays clear
    expectDrawn("Canvas/BasketFeedback/Points", basket, 0.08f);
    EXPECT_TRUE(ScreenshotCamera::onScreen(rect("Canvas/BasketFeedback/Points")));
    // Under the scoreboard, never over it.
    EXPECT_FALSE(ScreenshotCamera::overlap(rect("Canvas/BasketFeedback/Points"), rect("Canvas/ScoreBoard")));
    h.step(60);
    goal().AddScore(2);
    goal().AddScore(2);
    h.step(15);
    hf::Picture streak = camera.save("stage_streak");
    expectDrawn("Canvas/BasketFeedback/Streak", streak, 0.08f);
    EXPECT_TRUE(ScreenshotCamera::onScreen(rect("Canvas/BasketFeedback/Streak")));
    // Clear of the hoop's burst and points, on the open court.
    EXPECT_FALSE(ScreenshotCamera::overlap(rect("Canvas/BasketFeedback/Streak"), rect("Canvas/BasketFeedback/Points")));
}

}  // namespace stage_test
