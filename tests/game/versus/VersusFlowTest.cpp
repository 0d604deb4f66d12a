// Whole versus matches through the real scenes: a computer match from the versus button to the
// result and back to the menu, with real flicks at the sliding rim; and a human match driven by a
// host script: waiting room, names, upgrades, country, the host's start, the opponent's baskets,
// the opponent leaving mid-match, and a rematch.

#include <cmath>

#include "VersusFixture.h"
#include "engine/render/Camera.h"

namespace versus_test {

namespace {
const std::string kResult = "ResultPanel_m/Box/";
}

class VersusFlow : public VersusFixture {
protected:
    // A quick upward flick of ball `number` through the real touch path, released at world x
    // `releaseX` (on the plane 14 units ahead of the camera).
    void flickBall(int number, float releaseX = 0) {
        hf::GameObject* ball = h.scene().find("Ball_" + std::to_string(number));
        hf::GameObject* cam = h.scene().find("Main Camera");
        if (!ball || !cam) return;
        hf::Camera& camera = *cam->getComponent<hf::Camera>();
        const hf::Vec3 s = camera.worldToScreenPoint(ball->transform().position());
        const hf::Vec2 size = h.engine().input().screenSize();
        const float tanHalf = std::tan(camera.fieldOfView * hf::kDeg2Rad * 0.5f);
        const float toX = (releaseX / (tanHalf * camera.aspect() * 14.0f) + 1.0f) * 0.5f * size.x;
        const hf::Vec2 from{s.x, s.y}, to{toX, size.y * 0.5f + 40.0f};
        h.swipe(from, to);
        h.step();
    }
};

TEST_F(VersusFlow, ComputerMatchFromTheVersusButtonToTheResultAndBack) {
    store.iCoin = 3000;
    store.iBallNumUP = 3;  // all seven balls in play
    openVersusTab();
    ASSERT_TRUE(h.click(kStages + std::string("1")));
    EXPECT_EQ(sent(), (std::vector<std::string>{"126|0|0"}));
    // The host answers a computer search by opening the waiting panel.
    attachHostScript("0 StageSelectManager.MultiAIModeStart\n");
    for (int i = 0; i < 15 * 60 && !inMatch(); ++i) h.step();
    ASSERT_TRUE(inMatch());
    EXPECT_EQ(store.iCoin, 2500);
    EXPECT_TRUE(store.bIsAI);
    runToClock();

    // Real flicks at the rim: every throw leaves the hand and whatever it scores is counted.
    int thrown = 0;
    for (int round = 0; round < 6; ++round)
        for (int n = 1; n <= 7 && store.fLeftTime > 5; ++n) {
            hf::GameObject* ball = h.scene().find("Ball_" + std::to_string(n));
            if (!ball) continue;
            flickBall(n);
            h.step(20);
            ++thrown;
        }
    EXPECT_GT(thrown, 10);
    EXPECT_GT(store.iGoalCount, 0);  // real baskets at the versus rim
    EXPECT_GT(goal().Score, 0);
    runToResult();
    const int mine = goal().Score, theirs = store.iEnemyScore;
    EXPECT_GT(theirs, 0);  // the computer scored during the match
    EXPECT_TRUE(h.shown(kResult + "FindBt"));
    EXPECT_EQ(store.iMultiTotalCount, 1);
    link->clear();
    ASSERT_TRUE(h.click(kResult + "ExitBt"));
    EXPECT_EQ(sent().front(), "506|0|0");
    h.step();
    EXPECT_TRUE(inMenu());
    EXPECT_EQ(store.iCoin, 2500 + (mine > theirs ? 1000 : mine == theirs ? 500 : 0));
    EXPECT_EQ(saved("multiTotalCount"), "1");
    EXPECT_FALSE(store.bIsPopup);
    EXPECT_EQ(h.engine().time().timeScale, 1.0f);
}

TEST_F(VersusFlow, ABallOnTheVersusRingPlaysTheVersusRimSound) {
    int rimShots = 0;
    for (float x : {0.6f, 0.7f, 0.8f, 0.9f, 1.0f}) {
        store.iCoin = 1000;
        store.iBallNumUP = 3;
        store.bIsSound = true;
        bridge.ReleaseMultiStake();
        loadMatch(1);
        runToClock();
        audio().clear();
        flickBall(4, x);
        h.step(90);
        rimShots += plays("Audio/8") > 0;
    }
    EXPECT_GT(rimShots, 0);
}

TEST_F(VersusFlow, HumanMatchDrivenByTheHost) {
    store.iCoin = 20000;
    store.iMultiTotalCount = 4;  // a fifth match asks for a human opponent with the win rate
    store.iMultiPlayWinCount = 1;
    store.iBallNumUP = 1;
    store.sMyName.clear();
    openVersusTab();
    ASSERT_TRUE(h.click(kStages + std::string("2")));
    EXPECT_EQ(sent(), (std::vector<std::string>{"109|25|1"}));
    link->clear();
    attachHostScript(
        "# the host's matching\n"
        "0 StageSelectManager.WaitingRoomShow 1\n"
        "30 hNetworkMessage.NativeMultiMsg 501|\n"
        "60 hNetworkMessage.PlayerName Alexandra\n"
        "61 hNetworkMessage.OppName Bartholomew\n"
        "62 hNetworkMessage.NativeOppUpgrade 3|2|4|61\n"
        "63 hNetworkMessage.OppNation 1|de\n"
        "120 hNetworkMessage.NativeMultiMsg 502|yes\n");
    h.step(2);
    EXPECT_EQ(sent(), (std::vector<std::string>{"504|0|0"}));
    EXPECT_TRUE(h.shown("MultiWaitingPanel"));
    h.step(70);
    EXPECT_EQ(text("MultiWaitingPanel/Box/MatchingOpp/OppSide/OppName"), "Bartho...");
    EXPECT_EQ(sprite("MultiWaitingPanel/Box/MatchingOpp/OppSide/OppNation"), "UI/etc/middle/de");
    EXPECT_FALSE(h.shown("MultiWaitingPanel/Box/MatchingOpp/CancelBt"));
    EXPECT_FALSE(store.bMultiIsFirst);
    EXPECT_EQ(store.iCoin, 20000);
    for (int i = 0; i < 200 && !inMatch(); ++i) h.step();
    ASSERT_TRUE(inMatch());
    EXPECT_EQ(store.iCoin, 19000);
    EXPECT_FALSE(store.bIsAI);
    h.step();
    EXPECT_EQ(text("ScoreBoard/MySide/MyName"), "Alexand...");
    EXPECT_EQ(text("ScoreBoard/OppSide/OppName"), "Barthol...");
    EXPECT_EQ(text("ScoreBoard/OppSide/OppWinRate"), "61%");
    EXPECT_EQ(sprite("ScoreBoard/OppSide/OppBallUpIcon"), "UI/3_shop/shop_up_ball_max");
    EXPECT_EQ(sprite("ScoreBoard/OppSide/OppBonusUpIcon"), "UI/3_shop/shop_up_coin_lv4");
    EXPECT_EQ(sprite("ScoreBoard/OppSide/OppNation"), "UI/etc/middle/de");
    runToClock();

    // The opponent scores through the host, then leaves: the computer carries on from there.
    attachHostScript(
        "60 EnemyScoreView_m.NativeAddScore 2\n"
        "120 EnemyScoreView_m.NativeAddScore 3\n"
        "180 EnemyScoreView_m.NativeAddScore x\n"
        "600 hNetworkMessage.NativeOppExit\n");
    h.step(200);
    EXPECT_EQ(store.iEnemyScore, 5);
    EXPECT_EQ(text("ScoreBoard/OppSide/EnemyScoreView_m"), "005");
    h.step(401);
    EXPECT_TRUE(store.bIsAI);
    h.stepSeconds(12);
    EXPECT_GT(store.iEnemyScore, 5);
    goal().AddScore(3);
    runToResult();
    EXPECT_TRUE(h.shown(kResult + "FindBt"));  // the opponent left: no rematch
    EXPECT_FALSE(h.shown(kResult + "RetryBt"));
    ASSERT_TRUE(h.click(kResult + "ExitBt"));
    h.step();
    EXPECT_TRUE(inMenu());
}

TEST_F(VersusFlow, HumanRematchThroughTheHost) {
    store.iCoin = 20000;
    store.iMultiTotalCount = 8;
    openVersusTab();
    ASSERT_TRUE(h.click(kStages + std::string("1")));
    attachHostScript(
        "0 StageSelectManager.WaitingRoomShow\n"
        "5 hNetworkMessage.OppName Kim\n"
        "6 hNetworkMessage.OppNation 0|kr\n"
        "10 hNetworkMessage.NativeMultiMsg 502|yes\n");
    for (int i = 0; i < 200 && !inMatch(); ++i) h.step();
    ASSERT_TRUE(inMatch());
    runToClock();
    goal().AddScore(2);
    runToResult();
    EXPECT_TRUE(h.shown(kResult + "RetryBt"));
    EXPECT_EQ(store.iCoin, 19500);
    // The opponent asks first; the player accepts.
    attachHostScript("0 hNetworkMessage.RecvMultiRematch\n");
    h.step(3);
    ASSERT_TRUE(h.click(kResult + "RetryBt"));
    h.step();
    EXPECT_TRUE(inMatch());
    EXPECT_EQ(store.iCoin, 19500 + 1000 - 500);
    EXPECT_FLOAT_EQ(store.fLeftTime, 45);
    runToClock();
    runToResult();
    // Now the player asks first; the opponent accepts.
    ASSERT_TRUE(h.click(kResult + "RetryBt"));
    EXPECT_TRUE(wasSent("508|0|0"));
    attachHostScript("10 hNetworkMessage.RecvMultiRematch\n11 hNetworkMessage.RecvMultiRematch\n");
    h.step(15);
    EXPECT_TRUE(inMatch());
    EXPECT_FALSE(h.shown("ResultPanel_m"));
    EXPECT_EQ(store.iCoin, 20000);  // the 0:0 draw refunded once, the third stake taken once
}

}  // namespace versus_test
