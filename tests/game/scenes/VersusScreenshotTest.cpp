// The versus screens through the GL renderer, as a player sees them: the waiting panel with the
// opponent revealed, the versus court in play, and the result screen for a win and a loss. Each
// shot is saved (screens/versus_*.png) and its main parts must be drawn over their rectangles.

#include "../versus/VersusFixture.h"
#include "ScreenshotCamera.h"
#include "engine/render/Camera.h"

namespace versus_test {

namespace {
using screens_test::ScreenshotCamera;
}

class VersusScreens : public VersusFixture {
protected:
    void SetUp() override { ASSERT_TRUE(camera.valid()) << "no GL context: " << camera.error(); }
    void expectDrawn(const std::string& path, const hf::Picture& shot, float share = 0.6f) {
        EXPECT_TRUE(ScreenshotCamera::onScreen(ScreenshotCamera::rectOf(h.scene(), path))) << path;
        EXPECT_GT(camera.drawnShare(path, shot), share) << path << " is not drawn over its rectangle";
    }
    // A match on stage kind 3 whose result opens now with these scores.
    void resultWith(int mine, int theirs, bool computer) {
        store.sMyName = "Robin";
        store.sOppName = "Bartholomew";
        store.sOppNation = "de";
        store.iOppMultiWinRate = 48;
        store.iOppBallUp = 3;
        store.iOppRimUp = 1;
        store.iOppBonusUp = 4;
        store.iCoin = 100000;
        loadMatch(3, computer);
        runToClock();
        goal().Score = mine;
        store.iEnemyScore = theirs;
        manager()->ResultSet();
        h.step(3);
    }

    ScreenshotCamera camera{h.engine()};
};

TEST_F(VersusScreens, WaitingPanelWithTheOpponentRevealed) {
    store.iCoin = 100000;
    store.sMyName = "Robin";
    store.sNation = "gb";
    openVersusTab();
    h.step(2);
    hf::Picture tab = camera.save("versus_menu_tab");
    expectDrawn("Canvas/SafeArea/MultiWindow/Profile", tab);
    expectDrawn("Canvas/SafeArea/MultiWindow/MultiStageButtons/MultiStage3", tab);
    ASSERT_TRUE(click(kStages + std::string("3")));
    host("StageSelectManager", "WaitingRoomShow", "");
    h.step(20);
    hf::Picture searching = camera.save("versus_waiting_search");
    expectDrawn("Canvas/MultiWaitingPanel/Box", searching);
    expectDrawn("Canvas/MultiWaitingPanel/Box/MatchingOpp/CancelBt", searching);
    hostBridge("OppName", "Bartholomew");
    hostBridge("NativeOppUpgrade", "2|1|3|52");
    hostBridge("OppNation", "0|de");
    h.step(12);  // the coin shower is on its way
    hf::Picture revealed = camera.save("versus_waiting_revealed");
    expectDrawn("Canvas/MultiWaitingPanel/Box/MatchingOpp/OppSide/OppNation", revealed);
    expectDrawn("Canvas/MultiWaitingPanel/Box/RewardBox", revealed);
    expectDrawn("Canvas/MultiWaitingPanel/Box/MySide/MyNationFlag", revealed);
    EXPECT_GT(ScreenshotCamera::changedShare(
                  searching, revealed,
                  ScreenshotCamera::rectOf(h.scene(), "Canvas/MultiWaitingPanel/Box/MatchingOpp/OppSide")),
              0.05f);
}

TEST_F(VersusScreens, VersusCourtInPlay) {
    store.iCoin = 100000;
    store.sMyName = "Robin";
    store.sOppName = "Sophia";
    store.sOppNation = "us";
    store.iOppRimUp = 3;
    loadMatch(4, true);
    runToClock();
    for (int i = 0; i < 11; ++i) goal().AddScore(3);  // the rim slides from 30 points
    h.stepSeconds(6);
    goal().AddScore(3);
    h.step(4);  // mid cross-fade to the 3-point picture
    hf::Picture playing = camera.save("versus_playing");
    expectDrawn("Canvas/ScoreBoard", playing);
    expectDrawn("Canvas/ScoreBoard/Center/CenterBasicImg", playing, 0.3f);
    expectDrawn("Canvas/ScoreBoard/OppSide/OppNation", playing);
}

TEST_F(VersusScreens, ResultOfAWin) {
    resultWith(36, 21, false);
    hf::Picture shot = camera.save("versus_result_win");
    expectDrawn("Canvas/ResultPanel_m/Box", shot);
    expectDrawn("Canvas/ResultPanel_m/Box/MySide/ScoreWin", shot, 0.3f);
    expectDrawn("Canvas/ResultPanel_m/Box/RetryBt", shot);
    expectDrawn("Canvas/ResultPanel_m/Box/ExitBt", shot);
    EXPECT_EQ(text("ResultPanel_m/Box/Coins/GetCoinText"), "10,000");
}

TEST_F(VersusScreens, ResultOfALoss) {
    resultWith(14, 27, true);
    hf::Picture shot = camera.save("versus_result_loss");
    expectDrawn("Canvas/ResultPanel_m/Box", shot);
    expectDrawn("Canvas/ResultPanel_m/Box/OppSide/ScoreWin", shot, 0.3f);
    expectDrawn("Canvas/ResultPanel_m/Box/FindBt", shot);
    EXPECT_EQ(text("ResultPanel_m/Box/Coins/GetCoinText"), "0");
}

// The opponent's basket: a ball in their hoop beside the court; then their leaving, announced.
TEST_F(VersusScreens, OpponentsBallDropsAndTheirLeavingIsAnnounced) {
    store.iCoin = 100000;
    store.sOppName = "Bartholomew";
    loadMatch(3, false);
    runToClock();
    host("EnemyScoreView_m", "NativeAddScore", "2");
    h.step(12);
    hf::GameObject* ball = h.scene().find("OppGoal/OppBall");
    ASSERT_NE(ball, nullptr);
    hf::Picture with = camera.save("versus_opp_ball");
    // The ball is drawn where it stands on the screen: hidden, that spot changes.
    hf::Camera* cam = hf::Camera::main(h.scene());
    const hf::Vec3 centre = cam->worldToScreenPoint(ball->transform().position());
    const hf::Vec3 edge = cam->worldToScreenPoint(ball->transform().position() + hf::Vec3{0.3f, 0, 0});
    const float r = std::max(3.0f, edge.x - centre.x);
    const hf::UiRect spot{{centre.x - r, centre.y - r}, {2 * r, 2 * r}};
    EXPECT_TRUE(ScreenshotCamera::onScreen(spot));
    ball->setActive(false);
    hf::Picture without = camera.shot();
    ball->setActive(true);
    EXPECT_GT(ScreenshotCamera::changedShare(with, without, spot), 0.4f);

    hostBridge("NativeOppExit");
    h.step(10);
    hf::Picture left = camera.save("versus_leave_notice");
    expectDrawn("Canvas/NoticeBanner/NoticeLine", left);
    EXPECT_EQ(text("NoticeBanner/NoticeLine"), "Bartholomew left \u2014 the computer plays on");
    EXPECT_FALSE(ScreenshotCamera::overlap(ScreenshotCamera::rectOf(h.scene(), "Canvas/NoticeBanner/NoticeLine"),
                                           ScreenshotCamera::rectOf(h.scene(), "Canvas/ScoreBoard")));
}

}  // namespace versus_test
