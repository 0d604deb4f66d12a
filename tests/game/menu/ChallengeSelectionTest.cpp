// Challenge selection on the main menu: stage popups, unlocking with coins, the stage buttons'
// looks, starting a challenge and the balls left out of it.

#include "MenuFixture.h"

namespace menu_test {

namespace {
// Plays the challenge side of the main menu from the stage buttons to the start of a game. Tests
// put values into the store, open the menu, tap buttons or call the menu's methods, and then
// compare the store, the saved values, the visible objects and the messages sent. A stage button
// leads to a popup with either a start view or an unlock view; unlocking takes coins and raises
// iOpenStage, while starting fills in the level's values and asks for the game scene. Most values
// must be in the store before open(), because the menu takes its looks from them there. Later
// tests cover the choice of window and the versus restart flag.
const std::string kStages = "SafeArea/ChallengeWindow/StageButtons/";
const std::string kStartView = "ChallengePopup/Box/StartView/";
const std::string kUnlockView = "ChallengePopup/Box/UnlockView/";
}  // namespace

using ChallengeSelection = MenuFixture;

// Coins equal to the price are enough: 5000 - 5000 leaves 0 and the court opens. The same popup
// then changes from the unlock view to the start view without another tap on the stage button.
TEST_F(ChallengeSelection, UnlockingWithExactlyThePricePaysItAndShowsTheStartView) {
    store.iCoin = 5000;
    store.iMaxCoin = 5000;
    open();
    ASSERT_TRUE(h.click(kStages + "Stage2"));
    EXPECT_TRUE(h.shown(kUnlockView + "UnlockBt"));
    EXPECT_FALSE(h.shown(kStartView + "StartBt"));
    EXPECT_EQ(text(kUnlockView + "CostText"), "5,000");
    // Stage 2's popup reports state 6; stage 6's, in the last-court test, reports 10.
    EXPECT_EQ(channel().reportedStates().back(), 6);

    ASSERT_TRUE(h.click(kUnlockView + "UnlockBt"));
    EXPECT_EQ(store.iCoin, 0);
    EXPECT_EQ(store.iOpenStage, 2);
    EXPECT_TRUE(h.shown(kStartView + "StartBt"));
    EXPECT_FALSE(h.shown(kUnlockView + "UnlockBt"));
    EXPECT_EQ(text(kStartView + "HighScoreText"), "0");
    EXPECT_EQ(sprite(kStartView + "ThemaImg"), "UI/0_main/challenge_popup_st2");
    EXPECT_EQ(sprite(kStages + "Stage2"), "UI/0_main/box_challenge_bt_socore");
    // One unlock changes two buttons: stage 2 takes the score look, and stage 3 becomes the next
    // one for sale, with its price showing.
    EXPECT_EQ(sprite(kStages + "Stage3"), "UI/0_main/box_challenge_bt_unlock");
    EXPECT_TRUE(tappable(kStages + "Stage3"));
    EXPECT_TRUE(h.shown(kStages + "Stage3/OpenPrice"));
    EXPECT_EQ(saved("Coin"), "0");
    EXPECT_EQ(saved("OpenStage"), "2");
    // The middle number is the opened stage minus 2: stage 2 sends 0 here and stage 6 sends 4 in
    // the last-court test.
    EXPECT_TRUE(wasSent("305|0|0"));
    EXPECT_EQ(plays("Audio/1"), 3);  // the popup, the unlock, the popup shown again
}

TEST_F(ChallengeSelection, UnlockingOneCoinShortSpendsNothingAndOffersTheShop) {
    store.iCoin = 4999;
    store.iMaxCoin = 4999;
    open();
    // Read after open(), so anything that opening the menu saves does not count as a change made
    // by the failed unlock.
    const std::string savedCoins = saved("Coin");
    h.click(kStages + "Stage2");
    // Opening the popup has its own Audio/1 sound. Clearing here makes the counts below belong to
    // the unlock tap alone.
    audio().clear();
    ASSERT_TRUE(h.click(kUnlockView + "UnlockBt"));
    EXPECT_EQ(store.iCoin, 4999);
    EXPECT_EQ(store.iOpenStage, 1);
    EXPECT_FALSE(h.shown("ChallengePopup"));
    EXPECT_TRUE(h.shown("GoShopPopup"));
    EXPECT_EQ(plays("Audio/10"), 1);
    EXPECT_EQ(plays("Audio/1"), 0);
    EXPECT_EQ(saved("Coin"), savedCoins);
    EXPECT_TRUE(sent().empty());
}

// There is no seventh button, so the step that refreshes the following stage must be left out when
// stage 6 opens.
TEST_F(ChallengeSelection, UnlockingTheLastCourtRefreshesOnlyItsButton) {
    store.iOpenStage = 5;
    store.iCoin = 5000000;
    store.iMaxCoin = 5000000;
    open();
    ASSERT_TRUE(h.click(kStages + "Stage6"));
    EXPECT_EQ(text(kUnlockView + "CostText"), "5,000,000");
    ASSERT_TRUE(h.click(kUnlockView + "UnlockBt"));
    EXPECT_EQ(store.iCoin, 0);
    EXPECT_EQ(store.iOpenStage, 6);
    EXPECT_EQ(sprite(kStages + "Stage6"), "UI/0_main/box_challenge_bt_socore");
    EXPECT_TRUE(wasSent("305|4|0"));
    EXPECT_EQ(channel().reportedStates().back(), 10);
}

// With iOpenStage at 2, stages 1 and 2 are open and stage 3 can be tapped because it is the next
// to buy. Stages 4 to 6 refuse the tap, so courts have to be unlocked in order.
TEST_F(ChallengeSelection, ButtonsBeyondTheNextCourtCannotBeTapped) {
    store.iOpenStage = 2;
    store.iStageTwoMaxScore = 77;
    open();
    EXPECT_TRUE(tappable(kStages + "Stage1"));
    EXPECT_TRUE(tappable(kStages + "Stage2"));
    EXPECT_EQ(text(kStages + "Stage2/BestScore"), "77");
    EXPECT_TRUE(tappable(kStages + "Stage3"));
    for (const char* kind : {"Stage4", "Stage5", "Stage6"}) EXPECT_FALSE(tappable(kStages + kind)) << kind;
    EXPECT_FALSE(h.click(kStages + "Stage4"));
    ASSERT_TRUE(h.click(kStages + "Stage3"));
    EXPECT_EQ(text(kUnlockView + "CostText"), "10,000");
    EXPECT_EQ(sprite(kUnlockView + "ThemaImg"), "UI/0_main/challenge_popup_st3");
}

// The first call comes before any popup has chosen a stage, the second after stage 1's popup,
// which has nothing to unlock. The 100000 coins would cover stage 2's price of 5000, so lack of
// money is not what stops the purchase.
TEST_F(ChallengeSelection, UnlockButtonDoesNothingForKindOneOrBeforeAnyPopup) {
    store.iCoin = 100000;
    store.iMaxCoin = 100000;
    open();
    menu().OpenChallengStage();
    menu().ShowStage_1_Popup();
    menu().OpenChallengStage();
    EXPECT_EQ(store.iCoin, 100000);
    EXPECT_EQ(store.iOpenStage, 1);
}

TEST_F(ChallengeSelection, StartingWritesLevelOneSavesAndOpensStagePlay) {
    store.iOpenStage = 3;
    store.iReviewCount = 7;
    store.iMainMenuTapCount = 1;
    // Goals, the high score flag and the rim speed hold leftovers of an earlier game, so the
    // checks below show that starting resets them. The review and tap counts go up by one instead:
    // 7 to 8 and 1 to 2.
    store.iGoalCount = 12;
    store.bHighScoreNew = true;
    store.fRimSpeed = 2.0f;
    open();
    h.click(kStages + "Stage3");
    ASSERT_TRUE(hf::UiEventSystem::getInstance(h.scene()).clickPath("Canvas/" + kStartView + "StartBt"));
    EXPECT_EQ(store.iStageKind, 3);
    EXPECT_EQ(store.iStageLevel, 1);
    EXPECT_FLOAT_EQ(store.fLeftTime, 40.0f);
    EXPECT_EQ(store.iPurposeScore, 30);
    EXPECT_FLOAT_EQ(store.fRimSpeed, 0.4f);
    EXPECT_EQ(store.iGoalCount, 0);
    EXPECT_FALSE(store.bHighScoreNew);
    EXPECT_EQ(store.diaContinueCount, 1);
    EXPECT_EQ(store.iReviewCount, 8);
    EXPECT_EQ(store.iMainMenuTapCount, 2);
    EXPECT_EQ(saved("ReviewCount"), "8");
    EXPECT_EQ(channel().reportedStates().back(), 2);
    EXPECT_FALSE(tappable(kStartView + "StartBt"));  // a second tap cannot start twice
    // The tap asks for the scene change but does not carry it out; that happens in the step below.
    // Until then the menu still exists, which is why the start button must already refuse taps.
    EXPECT_TRUE(h.engine().scenes().pending());
    h.step();
    EXPECT_EQ(h.engine().scenes().current(), game::Scene_InGame);
}

// One ball upgrade level with the numbers fed to the random source. Levels 0, 1, 2 and 3 leave out
// three, two, one and no balls, so a higher level keeps more of them in play.
struct BallCase {
    int ballLevel;
    std::vector<int> draws;
    int first, second, third;  // expected; 9 means left as it was
    // Counts queued numbers nobody asked for, which shows that the menu draws no more than it
    // needs.
    std::size_t drawsLeft;
};

class BallsLeftOut : public MenuFixture, public ::testing::WithParamInterface<BallCase> {};

// At level 0 the queue 3, 3, 5, 3, 5, 6 gives 3, drops the repeated 3, gives 5, drops 3 and 5, and
// gives 6, using all six. At level 2 the 7 becomes 6 and the 1 stays queued.
TEST_P(BallsLeftOut, AreDrawnByTheBallUpgrade) {
    const BallCase& c = GetParam();
    store.iBallNumUP = c.ballLevel;
    open();
    // 9 lies outside the ball numbers 1 to 7, so a field still holding it was not written.
    store.iDestroyBallNum = store.iDestroyBallNum2 = store.iDestroyBallNum3 = 9;
    menu().ShowStage_1_Popup();
    for (int d : c.draws) h.engine().random().queueDraws({d});
    menu().SelectStartStageBt();
    EXPECT_EQ(store.iDestroyBallNum, c.first);
    EXPECT_EQ(store.iDestroyBallNum2, c.second);
    EXPECT_EQ(store.iDestroyBallNum3, c.third);
    EXPECT_EQ(h.engine().random().queuedDraws(), c.drawsLeft);
}

// Repeated draws are thrown away until the numbers differ; level 1 and 2 draw the first from 1 to
// 6 (a queued 7 is clamped to 6); level 3 draws nothing.
INSTANTIATE_TEST_SUITE_P(Levels, BallsLeftOut,
                         ::testing::Values(BallCase{0, {3, 3, 5, 3, 5, 6}, 3, 5, 6, 0},
                                           BallCase{1, {7, 6, 2}, 6, 2, 9, 0}, BallCase{2, {7, 1}, 6, 9, 9, 1},
                                           BallCase{3, {4}, 9, 9, 9, 1}));

TEST_F(ChallengeSelection, LevelZeroAlwaysLeavesOutThreeDifferentBalls) {
    store.iBallNumUP = 0;
    open();
    menu().ShowStage_1_Popup();
    // Nothing is queued here, so these are real draws. No frame is stepped inside the loop either,
    // so the requested scene change does not take the menu away between rounds.
    for (int i = 0; i < 50; ++i) {
        menu().SelectStartStageBt();
        const int a = store.iDestroyBallNum, b = store.iDestroyBallNum2, c = store.iDestroyBallNum3;
        for (int n : {a, b, c}) EXPECT_TRUE(n >= 1 && n <= 7);
        EXPECT_TRUE(a != b && b != c && a != c);
    }
}

// The stage count changes after the menu has been drawn, so stage 2 can gain its score look only
// through the refresh that the host's sign-in result sets off.
TEST_F(ChallengeSelection, SignInFromTheHostRefreshesTheStageButtons) {
    open();
    store.iOpenStage = 2;
    bridge.entryPoints().invoke(h.scene(), {"hNetworkMessage", "GoogleSignResult", "1"});
    EXPECT_TRUE(store.bIsGoogleSign);
    EXPECT_EQ(sprite(kStages + "Stage2"), "UI/0_main/box_challenge_bt_socore");
    EXPECT_TRUE(h.shown(kStages + "Stage2/BestScore"));
}

TEST_F(ChallengeSelection, SkippedMoreGamesWallShowsNoCrossPromotionWithoutEntries) {
    store.bIsCross = true;
    open();
    // The request is used up by opening the menu even though no popup comes of it, so it does not
    // linger for the next visit.
    EXPECT_FALSE(store.bIsCross);
    EXPECT_FALSE(h.shown("CrossPopup"));
}

TEST_F(ChallengeSelection, TotalBestScoreIsTheSumOfTheSix) {
    store.iStageOneMaxScore = 10;
    store.iStageThreeMaxScore = 200;
    store.iStageSixMaxScore = 3000;
    open();
    // 10 + 200 + 3000 = 3210, written without the thousands comma that the unlock prices have.
    EXPECT_EQ(text("SafeArea/ChallengeWindow/TotalScore"), "3210");
}

struct RestartCase {
    bool firstVisit;
    int reviewCount;
    // True when opening the menu is expected to clear bMultiReStart.
    bool restarted;
};

class VersusRestart : public MenuFixture, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(VersusRestart, IsCheckedOnlyOnLaterVisitsAtSomeReviewCounts) {
    // The flag reads the other way round from its name: false marks the first visit, and opening
    // the menu sets it to true. That is why a count of 51 leaves the restart flag alone on a first
    // visit and clears it on a later one.
    store.bIsFirstStart = !GetParam().firstVisit;
    store.iReviewCount = GetParam().reviewCount;
    store.bMultiReStart = true;
    open();
    EXPECT_TRUE(store.bIsFirstStart);
    EXPECT_EQ(store.bMultiReStart, !GetParam().restarted);
}

INSTANTIATE_TEST_SUITE_P(Visits, VersusRestart,
                         ::testing::Values(RestartCase{true, 51, false}, RestartCase{false, 10, false},
                                           RestartCase{false, 51, true}, RestartCase{false, 2, true},
                                           RestartCase{false, 53, false}, RestartCase{false, 100, true}));

TEST_F(ChallengeSelection, ChallengeWindowShowsForNewPlayersOrByDraw) {
    // With five menu taps counted the player is no longer new, so the draw decides: 0 shows the
    // versus window and 1 the challenge window.
    store.iMainMenuTapCount = 5;
    h.engine().random().queueDraws({0});
    open();
    EXPECT_TRUE(h.shown("SafeArea/MultiWindow"));
    EXPECT_FALSE(h.shown("SafeArea/ChallengeWindow"));

    h.engine().random().queueDraws({1});
    open();
    EXPECT_FALSE(h.shown("SafeArea/MultiWindow"));
    EXPECT_TRUE(h.shown("SafeArea/ChallengeWindow"));
}

}  // namespace menu_test
