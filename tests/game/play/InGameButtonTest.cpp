// The stage play controller run headless through its scene: the clock, time-out, success and the
// next level, the continue offer and its prices, pay-outs, the pause popup and the sound switch.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/platform/ChannelBridge.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/host/EntryPoints.h"
#include "game/play/RimScript.h"
#include "game/play/SoundManager.h"
#include "game/play/StageFixture.h"
#include "game/play/StartBlockPad.h"
#include "game/play/TimeOutImg.h"
#include "support/GameHarness.h"

using game::Scene_InGame;
using stage_test::StageFixture;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own. The harness, the
// store, the goal counter and the level helpers come from StageFixture.
class InGameButtonTest : public StageFixture {};

// Paths for the harness helpers shown, tap and onCanvas, which start below the canvas. Scene::find
// takes the full path with "Canvas/" in front.
constexpr const char* kFail = "ResultPanel/FailResult";
constexpr const char* kSuccess = "ResultPanel/SuccessResult";
constexpr const char* kContinueBt = "ResultPanel/FailResult/ContinueObj/ContinueButton";

TEST_F(InGameButtonTest, ClockWaitsForTheGateThenTicksTenTimesAndTimesOutWithSevenFlashes) {
    startLevel(1);
    // Ten frames short of the gate opening the clock must still be off, with the full 40 s on it.
    h.step(StageFixture::kGateFrames - 10);
    EXPECT_FALSE(store().bTimeCountStart);
    EXPECT_FLOAT_EQ(store().fLeftTime, 40.0f);
    openGate();
    // 40 s at 60 frames a second is 2400 frames; the cap of 2500 leaves some room and ends the
    // loop if the time-out never comes.
    for (int i = 0; i < 2500 && !h.shown("TimeOutPanel"); ++i) h.step();
    EXPECT_NE(h.scene().find("TimeOutImg"), nullptr);  // balls can't be picked up during the flashes
    EXPECT_FALSE(store().bTimeCountStart);
    runToResult();
    EXPECT_EQ(plays("Audio/12"), 10);
    EXPECT_EQ(plays("Audio/9"), 1);
    // The flash panel is hidden again once the result shows, so the search has to include inactive
    // objects.
    auto* flashes = h.scene().findObjectOfType<game::TimeOutImg>(true);
    ASSERT_NE(flashes, nullptr);
    EXPECT_EQ(flashes->changeCount, 7);
    EXPECT_FALSE(h.shown("TimeOutPanel"));
    EXPECT_EQ(h.engine().time().timeScale, 0.0f);
    EXPECT_TRUE(store().bIsPopup);
    EXPECT_EQ(h.scene().find("Canvas/ScoreBoard/TimeText")->getComponent<hf::Text>()->text(), "00");
    EXPECT_EQ(h.scene().find("Canvas/ScoreBoard/CenterInfo")->getComponent<hf::Image>()->sprite(),
              "UI/1_ingame/scoreboard_info_over");
}

// The seven flashes come six frames' time apart, counted from when each was due rather than from
// the frame it showed in, so the flashing lasts 42 frames at a steady frame rate.
class TimeOutFlashesAtFrameRate : public StageFixture, public ::testing::WithParamInterface<int> {};

TEST_P(TimeOutFlashesAtFrameRate, LastFortyTwoFrames) {
    const float frame = 1.0f / static_cast<float>(GetParam());
    startLevel(1);
    openGate();
    // Frames of the chosen length are fed straight to the engine. The cap only guards against an
    // endless loop: at 144 frames a second the 40 s clock takes 5760.
    for (int i = 0; i < 100000 && !h.shown("TimeOutPanel"); ++i) h.engine().frame(frame);
    ASSERT_TRUE(h.shown("TimeOutPanel"));
    auto* flashes = h.scene().findObjectOfType<game::TimeOutImg>(true);
    ASSERT_NE(flashes, nullptr);
    std::vector<int> changedAt;
    for (int f = 1; f <= 200 && !h.shown("ResultPanel"); ++f) {
        // Comparing the count around each frame gives the frame in which a flash changed, counted
        // from the one that brought up the panel.
        const int before = flashes->changeCount;
        h.engine().frame(frame);
        if (flashes->changeCount != before) changedAt.push_back(f);
    }
    // The frame numbers are the same at each rate, so the spacing follows the frame length: six
    // frames are 0.1 s at 60 a second and 0.2 s at 30. A delay carried from one flash to the next
    // would shift the later entries, such as 13 for 12.
    EXPECT_EQ(changedAt, (std::vector<int>{6, 12, 18, 24, 30, 36, 42}));
    EXPECT_TRUE(h.shown("ResultPanel"));
}

// None of these frame lengths has an exact binary value, so a due time that rounding pushes past
// its frame would show up as a late flash.
INSTANTIATE_TEST_SUITE_P(SteadyFrameRates, TimeOutFlashesAtFrameRate, ::testing::Values(60, 50, 30, 144));

TEST_F(InGameButtonTest, ReachingTheTargetSucceedsAndNextChallengeWritesLevelTwoAndReloads) {
    startLevel(1);
    openGate();
    // Ten threes make 30, the target of level one: reaching it is enough, it need not be passed.
    // AddScore is called directly, so no ball has to fly.
    for (int basket = 0; basket < 10; ++basket) goal().AddScore(3);  // exactly the target
    EXPECT_EQ(store().iGoalCount, 10);
    runToResult();
    EXPECT_TRUE(h.shown(kSuccess));
    EXPECT_FALSE(h.shown(kFail));
    // The success page names the level just finished and the target of the next one.
    EXPECT_EQ(h.scene().find("Canvas/ResultPanel/SuccessResult/TopText")->getComponent<hf::Text>()->text(), "1");
    EXPECT_EQ(h.scene().find("Canvas/ResultPanel/SuccessResult/NextLevel")->getComponent<hf::Text>()->text(), "65");

    const int loads = h.engine().scenes().loadCount();
    ASSERT_TRUE(h.tap("ResultPanel/SuccessResult/NextButton"));
    // The next level's values are in the store right after the tap, while the old scene is still
    // loaded; the scene that loads later starts from them.
    EXPECT_EQ(store().iStageLevel, 2);
    EXPECT_EQ(store().iPurposeScore, 65);
    EXPECT_FLOAT_EQ(store().fLeftTime, 35.0f);
    EXPECT_FLOAT_EQ(store().fRimSpeed, 0.4f * 1.03f);
    EXPECT_EQ(store().iSaveScore, 30);
    EXPECT_EQ(h.engine().time().timeScale, 1.0f);
    EXPECT_EQ(h.engine().channel().reportedStates().back(), 2);
    // The reload waits 0.4 s, 24 frames at 60 a second. Checking at 23 and again at 25 allows one
    // frame of rounding either way.
    h.step(23);
    EXPECT_EQ(h.engine().scenes().loadCount(), loads);
    h.step(2);
    EXPECT_EQ(h.engine().scenes().loadCount(), loads + 1);
    EXPECT_EQ(h.engine().scenes().current(), Scene_InGame);
    EXPECT_FALSE(store().bIsPopup);
}

// A ball still in the air when the result stopped time flies on after NEXT: its basket, made
// before the reload, carries into the next level with the coins and best score it already raised.
TEST_F(InGameButtonTest, BasketBetweenNextAndTheReloadCarriesIntoTheNextLevel) {
    startLevel(1);
    openGate();
    for (int basket = 0; basket < 10; ++basket) goal().AddScore(3);
    runToResult();
    ASSERT_TRUE(h.tap("ResultPanel/SuccessResult/NextButton"));
    h.step(5);
    goal().AddScore(2);  // the frozen ball drops through once game time runs again
    // The tap already saved a score of 30 for the next level. This basket makes it 32, so the
    // saved score has to follow it, or the new level would start 2 points behind the best score.
    EXPECT_EQ(store().iGoalCount, 11);
    EXPECT_EQ(store().iStageOneMaxScore, 32);
    const int loads = h.engine().scenes().loadCount();
    for (int i = 0; i < 60 && h.engine().scenes().loadCount() == loads; ++i) h.step();
    ASSERT_EQ(h.engine().scenes().loadCount(), loads + 1);
    // Gives the new scene its first frame before the carried score is read.
    h.step();
    EXPECT_EQ(store().iSaveScore, 32);
    EXPECT_EQ(goal().Score, 32);  // the level goes on from the best score the player now holds
}

// A record made by a ball landing in the basket during the time-out flashes belongs to the level
// that just ended: its result shows the badge, and the next level's result does not.
TEST_F(InGameButtonTest, RecordDuringTheTimeOutFlashesIsBadgedOnItsOwnLevel) {
    startLevel(1);
    openGate();
    for (int basket = 0; basket < 10; ++basket) goal().AddScore(3);
    for (int i = 0; i < 2500 && !h.shown("TimeOutPanel"); ++i) h.step();
    ASSERT_TRUE(h.shown("TimeOutPanel"));
    // The record made by the first ten baskets is no longer pending when the flashes start, so the
    // basket below, 30 + 3 = 33, has to raise the flag anew.
    EXPECT_FALSE(store().bHighScoreNew);
    goal().AddScore(3);  // the last ball in the air drops through
    runToResult();
    EXPECT_TRUE(h.shown("ResultPanel/ResultNewimage"));
    // The flag is used up when the result shows its badge. Left set, it would badge the next
    // level's result too.
    EXPECT_FALSE(store().bHighScoreNew);

    ASSERT_TRUE(h.tap("ResultPanel/SuccessResult/NextButton"));
    const int loads = h.engine().scenes().loadCount();
    for (int i = 0; i < 60 && h.engine().scenes().loadCount() == loads; ++i) h.step();
    openGate();
    // The carried 33 points are short of level two's target of 65, so this level fails.
    runToResult();  // level 2 without a basket: no record
    EXPECT_TRUE(h.shown(kFail));
    EXPECT_FALSE(h.shown("ResultPanel/ResultNewimage"));
}

// A record made by a ball dropping in during the short wait after NEXT belongs to the level that
// just ended: its scoreboard shows the new-record picture, and the next level starts without the
// record pending, so that level badges only a record of its own.
TEST_F(InGameButtonTest, RecordDuringTheReloadWaitAfterNextIsBadgedOnItsOwnLevel) {
    // Looks the picture up anew on each call, because a reload replaces the scoreboard object.
    auto front = [&] { return h.scene().find("Canvas/ScoreBoard/CenterInfo")->getComponent<hf::Image>()->sprite(); };
    // Taps NEXT, scores during the wait and runs on into the next level. A failed ASSERT in here
    // leaves the lambda, not the test.
    auto toNextLevel = [&](int basketsInTheWait) {
        ASSERT_TRUE(h.tap("ResultPanel/SuccessResult/NextButton"));
        h.step(5);
        for (int i = 0; i < basketsInTheWait; ++i) goal().AddScore(2);
        // 5 + 16 = 21 frames since the tap, still inside the 24-frame wait, so the picture is read
        // from the old level's board.
        h.step(16);
        if (basketsInTheWait > 0) {
            EXPECT_EQ(front(), "UI/1_ingame/scoreboard_info_new");
        }
        const int loads = h.engine().scenes().loadCount();
        for (int i = 0; i < 60 && h.engine().scenes().loadCount() == loads; ++i) h.step();
        ASSERT_EQ(h.engine().scenes().loadCount(), loads + 1);
        h.step();
    };
    struct Case {
        const char* name;
        int nextLevelBaskets;  // 3-point baskets in the next level, each beating the record
        bool badged;
    };
    // The first case catches a record left over from level one, the second a cleanup that also
    // swallows the next level's own record. There 32 + 22 x 3 = 98 passes the target of 65 as
    // well.
    for (const Case& c : {Case{"no basket in the next level", 0, false}, Case{"a record of its own", 22, true}}) {
        SCOPED_TRACE(c.name);
        h.engine().time().timeScale = 1;  // the previous case ended on a result popup
        // Back to zero, so that level one's 30 points are a record in the second case too.
        store().iStageOneMaxScore = 0;
        startLevel(1);
        openGate();
        for (int basket = 0; basket < 10; ++basket) goal().AddScore(3);
        runToResult();
        ASSERT_TRUE(h.shown("ResultPanel/ResultNewimage"));
        toNextLevel(1);
        // The late basket still raises the best score, 30 + 2 = 32, but the new level starts with
        // no record pending.
        EXPECT_EQ(store().iStageOneMaxScore, 32);
        EXPECT_FALSE(store().bHighScoreNew);
        openGate();
        for (int basket = 0; basket < c.nextLevelBaskets; ++basket) {
            goal().AddScore(3);
            if (basket == 0) {
                // The first basket past the record shows the new-record picture on this level.
                EXPECT_TRUE(store().bHighScoreNew);
                h.step(16);
                EXPECT_EQ(front(), "UI/1_ingame/scoreboard_info_new");
            }
        }
        runToResult();
        EXPECT_EQ(h.shown("ResultPanel/ResultNewimage"), c.badged);
        EXPECT_FALSE(store().bHighScoreNew);
    }
}

TEST_F(InGameButtonTest, FailedLevelOffersTheContinueUntilItsBarRunsOutAfter500Frames) {
    startLevel(1);
    // Set directly, one point short of the target of 30.
    goal().Score = 29;
    openGate();
    runToResult();
    ASSERT_TRUE(h.shown(kFail));
    EXPECT_TRUE(h.shown("ResultPanel/FailResult/ContinueObj"));
    EXPECT_FALSE(h.shown("ResultPanel/FailResult/RetryObj"));
    EXPECT_EQ(h.onCanvas(kContinueBt)->findChild("Price")->getComponent<hf::Text>()->text(), "400");
    EXPECT_EQ(h.scene().find("Canvas/ResultPanel/FailResult/NextLevel")->getComponent<hf::Text>()->text(), "30");
    // The result popup has stopped game time, yet the bar goes on running. After 495 of its 500
    // frames 5/500 = 0.01 is left, and the tolerance of 0.003 is about a frame and a half.
    h.step(495);
    EXPECT_TRUE(h.shown("ResultPanel/FailResult/ContinueObj"));
    EXPECT_NEAR(h.scene()
                    .find("Canvas/ResultPanel/FailResult/ContinueObj/ProgressBar")
                    ->getComponent<hf::Image>()
                    ->fillAmount(),
                0.01f, 0.003f);
    // 503 frames in all, past the end of the bar: the offer gives way to the restart button.
    h.step(8);
    EXPECT_FALSE(h.shown("ResultPanel/FailResult/ContinueObj"));
    EXPECT_TRUE(h.shown("ResultPanel/FailResult/RetryObj/RetryButton"));
}

TEST_F(InGameButtonTest, ClosingTheOfferShowsTheRestartButtonTwoFramesLater) {
    startLevel(1);
    openGate();
    runToResult();
    ASSERT_TRUE(h.tap("ResultPanel/FailResult/ContinueObj/CloseButton"));
    // One frame after the tap the offer is still up; the swap comes with the second. Other tests
    // that need the restart button step two frames for this reason.
    h.step();
    EXPECT_TRUE(h.shown("ResultPanel/FailResult/ContinueObj"));
    h.step();
    EXPECT_TRUE(h.shown("ResultPanel/FailResult/RetryObj"));
}

TEST_F(InGameButtonTest, ContinuesCost400_600_800Then1000AndGiveElevenSeconds) {
    startLevel(1);
    // Enough for all five continues, which cost 3800 together.
    store().iDiamond = 10000;
    openGate();
    const int prices[] = {400, 600, 800, 1000, 1000};
    for (int price : prices) {
        // Nothing scores in this test, so each continue ends in another failed level: the first
        // after the full clock, the later ones after their 11 seconds.
        runToResult();
        ASSERT_TRUE(h.shown(kFail));
        EXPECT_EQ(h.onCanvas(kContinueBt)->findChild("Price")->getComponent<hf::Text>()->text(),
                  game::hDataManager::MakeCommaNum(price));
        const int before = store().iDiamond;
        ASSERT_TRUE(h.tap(kContinueBt));
        EXPECT_EQ(before - store().iDiamond, price);
        EXPECT_FLOAT_EQ(store().fLeftTime, 11.0f);
        EXPECT_TRUE(store().bTimeCountStart);
        EXPECT_FALSE(store().bIsPopup);
        EXPECT_FALSE(h.shown("ResultPanel"));
        EXPECT_EQ(h.engine().time().timeScale, 1.0f);
        // One frame is enough to show that the clock really runs again, not just that its flag is
        // set.
        h.step();
        EXPECT_LT(store().fLeftTime, 11.0f);
    }
    // The count starts at 1 and goes up with each paid continue. It keeps rising after the price
    // has stopped at 1000.
    EXPECT_EQ(store().diaContinueCount, 6);
}

// After a paid continue the scoreboard goes straight back to the running board: the target
// picture with its number, the score and the fresh clock, not the game-over picture.
TEST_F(InGameButtonTest, PaidContinueBringsTheScoreboardBackAtOnce) {
    startLevel(1);
    store().iDiamond = 1000;
    store().iStageOneMaxScore = 1000;  // no record: the basket below shows its plain picture
    goal().Score = 29;
    openGate();
    runToResult();
    // Text of a scoreboard part, given its path below the board.
    auto text = [&](const char* path) {
        return h.scene().find(std::string("Canvas/ScoreBoard/") + path)->getComponent<hf::Text>();
    };
    auto front = [&] { return h.scene().find("Canvas/ScoreBoard/CenterInfo")->getComponent<hf::Image>()->sprite(); };
    ASSERT_EQ(front(), "UI/1_ingame/scoreboard_info_over");
    ASSERT_TRUE(h.tap(kContinueBt));
    h.step();
    EXPECT_EQ(front(), "UI/1_ingame/scoreboard_info_target");
    EXPECT_EQ(text("CenterInfo/TargetText")->text(), "30");
    EXPECT_EQ(text("CenterInfo/TargetText")->color.a, 1.0f);
    EXPECT_EQ(text("ScoreText")->text(), "029");
    // One frame has passed since the clock was set to 11 s, so about 10.98 s are left and the
    // board shows the whole seconds.
    EXPECT_EQ(text("TimeText")->text(), "10");
    h.step(120);  // no basket: the board stays as it is
    EXPECT_EQ(front(), "UI/1_ingame/scoreboard_info_target");
    // 121 frames after the continue about 8.98 s are left, shown as two digits.
    EXPECT_EQ(text("TimeText")->text(), "08");

    // A basket after the continue runs its picture and returns to the target as in any level.
    goal().AddScore(2);
    // 29 + 2 = 31. After 16 frames the basket's picture is up, and 50 frames later the target is
    // back.
    h.step(16);
    EXPECT_EQ(front(), "UI/1_ingame/scoreboard_info_2point");
    EXPECT_EQ(text("ScoreText")->text(), "031");
    h.step(50);
    EXPECT_EQ(front(), "UI/1_ingame/scoreboard_info_target");

    // The continued level's own time-out shows the game-over picture again.
    runToResult();
    EXPECT_EQ(front(), "UI/1_ingame/scoreboard_info_over");
}

TEST_F(InGameButtonTest, TooFewDiamondsOpenTheShortagePanelAndHaltTheBar) {
    startLevel(1);
    // One short of the first price of 400.
    store().iDiamond = 399;
    openGate();
    runToResult();
    // Lets the bar run down a little, so the check for a full bar below proves that the shortage
    // panel refilled it.
    h.step(10);
    ASSERT_TRUE(h.tap(kContinueBt));
    EXPECT_EQ(plays("Audio/10"), 1);
    EXPECT_EQ(store().iDiamond, 399);
    // A refused continue must not count, or the next offer would cost more.
    EXPECT_EQ(store().diaContinueCount, 1);
    EXPECT_TRUE(h.shown("DiaLackPanel/DiaLackPopup"));
    EXPECT_FALSE(h.shown("DiaLackPanel/DiaBuyPopup"));
    EXPECT_FLOAT_EQ(store().continueTime, 1.0f);
    // Longer than the 500 frames the offer lasts: if the bar still ran, the offer would be gone by
    // now.
    h.step(600);
    EXPECT_FLOAT_EQ(store().continueTime, 1.0f);
    EXPECT_TRUE(h.shown("ResultPanel/FailResult/ContinueObj"));

    ASSERT_TRUE(h.tap("DiaLackPanel/DiaLackPopup/YesButton"));
    EXPECT_TRUE(h.shown("DiaLackPanel/DiaBuyPopup"));
    ASSERT_TRUE(h.tap("DiaLackPanel/DiaBuyPopup/BuyButton3"));
    EXPECT_EQ(sent("125|2|0"), 1);
    ASSERT_TRUE(h.tap("DiaLackPanel/DiaBuyPopup/CloseButton"));
    EXPECT_FALSE(h.shown("DiaLackPanel"));
    // Closing the shop takes the whole panel away and sets the bar running again.
    h.step(5);
    EXPECT_LT(store().continueTime, 1.0f);
}

// One way out of a level: the button that leaves it, the coins it adds to the balance, and the
// scene that is current after the wait.
struct PayOutCase {
    const char* button;
    int expectedCoins;
    int expectedScene;
};

class PayOutTest : public StageFixture, public ::testing::WithParamInterface<PayOutCase> {};

TEST_P(PayOutTest, PaysTruncatedBonusTimesBasketsTimesRateOnlyFromTheResultPopup) {
    const PayOutCase& c = GetParam();
    store().iBonusCoinUP = 2;
    store().iCoin = 1000;
    startLevel(5);
    // Stands in for 15 baskets without playing them.
    store().iGoalCount = 15;
    h.step();
    // A starts-with test: a button under the pause panel is reached through the pause popup, any
    // other through a time-out.
    if (std::string(c.button).rfind("PausePanel", 0) == 0) {
        ASSERT_TRUE(h.tap("PauseButton"));
        ASSERT_TRUE(h.tap("PausePanel/PausePopup/ExitButton"));
    } else {
        openGate();
        runToResult();
        // The offer has to be closed first, because the restart button shows two frames after
        // that. The exit case takes the same steps.
        ASSERT_TRUE(h.tap("ResultPanel/FailResult/ContinueObj/CloseButton"));
        h.step(2);
    }
    ASSERT_TRUE(h.tap(c.button));
    // 112 is not a multiple of 15, so the amount for one basket has a fraction, and it is dropped
    // from the total, not basket by basket. Leaving through the pause popup adds nothing.
    EXPECT_EQ(store().iCoin, 1000 + c.expectedCoins);
    EXPECT_EQ(store().iGoalCount, 0);
    EXPECT_EQ(store().iSaveScore, 0);
    // One frame more than the 0.4 s wait before the scene changes.
    h.step(25);
    EXPECT_EQ(h.engine().scenes().current(), c.expectedScene);
}

INSTANTIATE_TEST_SUITE_P(ExitRestartForfeit, PayOutTest,
                         ::testing::Values(PayOutCase{"ResultPanel/FailResult/ExitButton", 112, game::Scene_Intro},
                                           PayOutCase{"ResultPanel/FailResult/RetryObj/RetryButton", 112,
                                                      game::Scene_InGame},
                                           PayOutCase{"PausePanel/RealExitPopup/YesButton", 0, game::Scene_Intro}));

TEST_F(InGameButtonTest, ExitClearsTheChallengeAndRestartWritesLevelOne) {
    startLevel(2);
    openGate();
    runToResult();
    ASSERT_TRUE(h.tap("ResultPanel/FailResult/ExitButton"));
    // Checked right after the tap, without waiting for the scene change: the challenge fields are
    // already cleared and both host messages sent.
    EXPECT_EQ(store().iStageKind, 0);
    EXPECT_EQ(store().iStageLevel, 0);
    EXPECT_EQ(store().iPurposeScore, 0);
    EXPECT_FLOAT_EQ(store().fLeftTime, 0.0f);
    EXPECT_EQ(sent("121|0|0"), 1);
    EXPECT_EQ(sent("123|0|0"), 1);
}

TEST_F(InGameButtonTest, PausePopupStopsGameTimeAndTheClockAndResumeRestoresThem) {
    startLevel(1);
    goal().Score = 12;  // 40 % of the target: the rim moves once its 3 s start wait is over
    openGate();
    h.step(30);
    auto* rim = h.scene().findObjectOfType<game::RimScript>();
    ASSERT_NE(rim, nullptr);
    // The rim must be seen moving first; against a rim at rest the check under the pause would
    // prove nothing.
    const hf::Vec3 moving = rim->transform().position();
    h.step();
    EXPECT_NE(rim->transform().position(), moving);
    ASSERT_TRUE(h.tap("PauseButton"));
    // Read after the tap, so movement up to the moment of the pause does not count.
    const hf::Vec3 paused = rim->transform().position();
    EXPECT_EQ(h.engine().time().timeScale, 0.0f);
    EXPECT_TRUE(store().bIsPopup);
    EXPECT_TRUE(h.shown("PausePanel/PausePopup"));
    EXPECT_EQ(h.engine().channel().reportedStates().back(), 11);
    const float left = store().fLeftTime;
    h.step(120);
    EXPECT_FLOAT_EQ(store().fLeftTime, left);
    EXPECT_EQ(rim->transform().position(), paused);
    ASSERT_TRUE(h.tap("PausePanel/PausePopup/ResumeButton"));
    EXPECT_EQ(h.engine().time().timeScale, 1.0f);
    EXPECT_FALSE(store().bIsPopup);
    // The clock has to move again within one frame of the resume.
    h.step();
    EXPECT_LT(store().fLeftTime, left);
}

TEST_F(InGameButtonTest, OnResumeCheckFromTheHostOpensThePausePopupOnlyDuringPlay) {
    startLevel(1);
    openGate();
    // Takes the host's own route: the message is posted to the object by name and acted on in the
    // next frame. The calls further down go straight to the method.
    game::EntryPoints::post(h.engine(), {"InGameButton", "onResumeCheck", "x"});
    h.step();
    EXPECT_TRUE(h.shown("PausePanel/PausePopup"));
    EXPECT_EQ(h.engine().time().timeScale, 0.0f);
    controller()->onResumeCheck();  // already open: stays open
    EXPECT_TRUE(h.shown("PausePanel"));
    ASSERT_TRUE(h.tap("PausePanel/PausePopup/ResumeButton"));
    // The result popup comes up with the pause popup closed, so a host call that ignored it would
    // open a second popup on top.
    runToResult();
    controller()->onResumeCheck();  // the result popup is showing
    EXPECT_FALSE(h.shown("PausePanel"));
}

TEST_F(InGameButtonTest, AnsweringNoToTheRestartQuestionKeepsTheClockAsItWas) {
    startLevel(1);
    openGate();
    ASSERT_TRUE(h.tap("PauseButton"));
    ASSERT_TRUE(h.tap("PausePanel/PausePopup/RetryButton"));
    EXPECT_TRUE(h.shown("PausePanel/RealRetryPopup"));
    // The question turns the clock's own flag off, on top of the stopped game time, so answering
    // no has to turn it on again or the clock would stand still after the resume.
    EXPECT_FALSE(store().bTimeCountStart);
    ASSERT_TRUE(h.tap("PausePanel/RealRetryPopup/NoButton"));
    EXPECT_TRUE(store().bTimeCountStart);
    EXPECT_TRUE(h.shown("PausePanel/PausePopup"));
    // No leads back to the pause popup, not into play; time runs again after the resume button.
    EXPECT_TRUE(store().bIsPopup);
    ASSERT_TRUE(h.tap("PausePanel/PausePopup/ResumeButton"));
    const float left = store().fLeftTime;
    h.step();
    EXPECT_LT(store().fLeftTime, left);
}

TEST_F(InGameButtonTest, YesToTheRestartQuestionStartsLevelOneWithoutPay) {
    store().iCoin = 50;
    startLevel(3);
    store().iGoalCount = 9;
    // Nine baskets and level four give the restart something to wipe: the level and target go back
    // to 1 and 30, and the baskets go unpaid.
    store().iStageLevel = 4;
    h.step();
    ASSERT_TRUE(h.tap("PauseButton"));
    ASSERT_TRUE(h.tap("PausePanel/PausePopup/RetryButton"));
    ASSERT_TRUE(h.tap("PausePanel/RealRetryPopup/YesButton"));
    EXPECT_EQ(store().iCoin, 50);
    EXPECT_EQ(store().iStageLevel, 1);
    EXPECT_EQ(store().iPurposeScore, 30);
    EXPECT_EQ(store().iGoalCount, 0);
    EXPECT_FALSE(store().bTimeCountStart);  // no clock during the 0.4 s before the reload
    EXPECT_EQ(h.engine().channel().reportedStates().back(), 2);
    const int loads = h.engine().scenes().loadCount();
    // One frame past the 24 of the wait, so the reload has happened.
    h.step(25);
    EXPECT_EQ(h.engine().scenes().loadCount(), loads + 1);
}

TEST_F(InGameButtonTest, TimeOutRaisesTheBestScoreShowsTheNewRecordAndSaves) {
    store().iStageTwoMaxScore = 10;
    startLevel(2);
    // Set directly, this raises no record by itself. The 2 points that follow make 42, past the
    // best of 10, and set the flag.
    goal().Score = 40;
    goal().AddScore(2);  // a new record: the flag is set and the best score raised during play
    EXPECT_TRUE(store().bHighScoreNew);
    openGate();
    runToResult();
    EXPECT_EQ(store().iStageTwoMaxScore, 42);
    // The time-out turns the pending record into the badge and clears the flag.
    EXPECT_FALSE(store().bHighScoreNew);
    EXPECT_TRUE(h.shown("ResultPanel/ResultNewimage"));
    // A second game on the same data folder sees what was written to disk, not what the first
    // still holds in memory.
    testing_support::GameHarness restarted(h.dataDir());
    EXPECT_EQ(game::hDataManager::getInstance(restarted.scene()).iStageTwoMaxScore, 42);
}

TEST_F(InGameButtonTest, SoundSwitchMutesThenStartsTheStageMusicAndSaves) {
    // Set before the level starts, so the scene comes up silent with the button showing off.
    store().bIsSound = false;
    startLevel(3);
    h.step();
    EXPECT_EQ(plays("Audio/t3"), 0);
    auto* button = h.scene().find("Canvas/SoundButton")->getComponent<hf::Image>();
    EXPECT_EQ(button->sprite(), "UI/4_sidemenu/side_bt_soundoff");
    ASSERT_TRUE(h.tap("SoundButton"));
    EXPECT_TRUE(store().bIsSound);
    EXPECT_EQ(plays("Audio/t3"), 1);
    EXPECT_EQ(game::SoundManager::Instance(h.scene()).clip(), "Audio/t3");
    EXPECT_FALSE(game::SoundManager::Instance(h.scene()).muted());
    EXPECT_EQ(button->sprite(), "UI/4_sidemenu/side_bt_soundon");
    {
        // The braces end this second game before the first one switches the sound again; the
        // second check below opens a fresh one.
        testing_support::GameHarness restarted(h.dataDir());
        EXPECT_TRUE(game::hDataManager::getInstance(restarted.scene()).bIsSound);
    }
    ASSERT_TRUE(h.tap("SoundButton"));
    EXPECT_FALSE(store().bIsSound);
    EXPECT_TRUE(game::SoundManager::Instance(h.scene()).muted());
    EXPECT_EQ(button->sprite(), "UI/4_sidemenu/side_bt_soundoff");
    testing_support::GameHarness restarted(h.dataDir());
    EXPECT_FALSE(game::hDataManager::getInstance(restarted.scene()).bIsSound);
}

TEST_F(InGameButtonTest, WithSoundOffTheGateStillOpensAndNothingPlays) {
    store().bIsSound = false;
    startLevel(1);
    openGate();
    // 41 s: the 40 s clock plus the flashes, 42 frames or 0.7 s, so the result is up by the end.
    h.step(60 * 41);
    EXPECT_TRUE(h.shown("ResultPanel"));
    // The whole level ran without one recorded play, from the gate to the time-out.
    EXPECT_TRUE(audio().plays().empty());
}

TEST_F(InGameButtonTest, EachStageKindPlaysOnItsOwnCourt) {
    // The backboard carries the court's own board picture.
    for (int kind = 1; kind <= 6; ++kind) {
        SCOPED_TRACE("stage kind " + std::to_string(kind));
        // The kinds are loaded one after another in the same game, so a board left over from the
        // previous court would show the wrong picture.
        startLevel(kind);
        h.step();
        hf::GameObject* board = h.scene().findIncludingInactive("BackBoard");
        ASSERT_NE(board, nullptr);
        auto* mesh = board->getComponent<hf::MeshRenderer>();
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->material.texture, "Courts/board" + std::to_string(kind));
    }
}

TEST_F(InGameButtonTest, SceneStartAsksForTheBannerAdAndPlaysTheStageMusic) {
    startLevel(4);
    h.step();
    EXPECT_EQ(sent("120|0|0"), 1);
    EXPECT_EQ(plays("Audio/t4"), 1);
    auto* pad = h.scene().findObjectOfType<game::StartBlockPad>();
    ASSERT_NE(pad, nullptr);
    // The sound is a reference that can be unset, so it is checked before it is followed.
    ASSERT_TRUE(static_cast<bool>(pad->StartSound));
    // The clip's path is read from the pad itself, so the test does not depend on which sound the
    // gate uses.
    const std::string gateSound = pad->StartSound->clip.path();
    EXPECT_EQ(plays(gateSound), 0);
    // Silent in the first frame, the gate sound must have played exactly once within these two
    // seconds.
    h.step(120);
    EXPECT_EQ(plays(gateSound), 1);
}

TEST_F(InGameButtonTest, ShareAndTheLevelFourFullScreenAd) {
    startLevel(1);
    store().iReviewCount = 50;
    // Sets up a finished level three: 130 points against a target of 120. NEXT then writes level
    // four with its target of 160, and the full-screen ad is asked for once.
    store().iStageLevel = 3;
    store().iPurposeScore = 120;
    goal().Score = 130;
    openGate();
    runToResult();
    ASSERT_TRUE(h.tap("ResultPanel/SuccessResult/ShareButton"));
    EXPECT_EQ(sent("112|0|0"), 1);
    ASSERT_TRUE(h.tap("ResultPanel/SuccessResult/NextButton"));
    EXPECT_EQ(store().iStageLevel, 4);
    EXPECT_EQ(store().iPurposeScore, 160);
    EXPECT_EQ(sent("124|0|0"), 1);
}

}  // namespace
