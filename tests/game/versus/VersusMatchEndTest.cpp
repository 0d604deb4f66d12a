// The end of a human match with a host that agrees match ends: the result waits, with game time
// stopped, for the host's two final scores; late baskets before that still count, none after it;
// the computer's matches and hosts that do not agree ends open the result at the banner as always.

#include "VersusFixture.h"
#include "engine/ui/Text.h"
#include "game/versus/ResultPanel_m.h"

namespace versus_test {

class VersusMatchEnd : public VersusFixture {
protected:
    void SetUp() override {
        store.iCoin = 100000;
        store.iMultiTotalCount = 10;
    }
    // A match of court 1 whose clock is about to run out.
    void nearTheEnd(bool computer, bool hostAgrees) {
        loadMatch(1, computer);
        if (hostAgrees) hostBridge("NativeMultiMsg", "510|agree");
        runToClock();
        store.fLeftTime = 0.3f;
        link->clear();
    }
    // Frames from now until the banner is over: the result is shown or waits for the host.
    int runOutTheBanner() {
        int frames = 0;
        while (!shown("ResultPanel_m") && !manager()->waitingForEnd() && frames < 400) {
            h.step();
            ++frames;
        }
        return frames;
    }
    game::ResultPanel_m* result() { return h.scene().findObjectOfType<game::ResultPanel_m>(); }
};

TEST_F(VersusMatchEnd, TheResultWaitsForBothFinalScoresAndThenNothingChangesThem) {
    nearTheEnd(false, true);
    goal().AddScore(3);
    runOutTheBanner();
    ASSERT_TRUE(manager()->waitingForEnd());
    EXPECT_FALSE(shown("ResultPanel_m"));
    EXPECT_TRUE(shown("TimeOutPanel"));
    EXPECT_EQ(h.engine().time().timeScale, 0.0f);
    EXPECT_TRUE(store.bIsPopup);     // no ball can be picked up while the result waits
    EXPECT_EQ(count("510|3|0"), 1);  // the final score, once
    EXPECT_EQ(store.iMultiTotalCount, 10);
    h.stepSeconds(3);
    EXPECT_FALSE(shown("ResultPanel_m"));
    // The opponent's last basket, scored before its own clock ran out, still counts.
    host("EnemyScoreView_m", "NativeAddScore", "2");
    EXPECT_EQ(store.iEnemyScore, 2);
    hostBridge("NativeMultiMsg", "510|3|4");
    h.step();
    ASSERT_TRUE(shown("ResultPanel_m"));
    EXPECT_FALSE(manager()->waitingForEnd());
    EXPECT_EQ(store.iEnemyScore, 4);
    EXPECT_EQ(result()->myScore->text(), "3");
    EXPECT_EQ(result()->oppScore->text(), "4");
    EXPECT_EQ(result()->GetCoinText->text(), "0");
    EXPECT_EQ(store.iMultiTotalCount, 11);
    // After the result nothing moves the scores the coins settle on.
    host("EnemyScoreView_m", "NativeAddScore", "3");
    hostBridge("NativeMultiMsg", "510|3|1");
    h.step();
    EXPECT_EQ(store.iEnemyScore, 4);
    manager()->ResultExitBt();
    EXPECT_EQ(store.iCoin, 100000 - 500);
}

TEST_F(VersusMatchEnd, TheAgreedScoresStandOverTheOnesCountedHere) {
    nearTheEnd(false, true);
    goal().AddScore(3);
    goal().AddScore(2);  // a basket the host's server refused
    runOutTheBanner();
    ASSERT_TRUE(manager()->waitingForEnd());
    hostBridge("NativeMultiMsg", "510|3|4");
    h.step();
    ASSERT_TRUE(shown("ResultPanel_m"));
    EXPECT_EQ(goal().Score, 3);
    EXPECT_EQ(result()->myScore->text(), "3");
    EXPECT_EQ(result()->GetCoinText->text(), "0");  // 3 to 4: lost, as the other screen says
}

TEST_F(VersusMatchEnd, ComputerMatchesAndHostsThatDoNotAgreeEndsOpenTheResultAtTheBanner) {
    const struct {
        const char* what;
        bool computer, hostAgrees;
    } cases[] = {
        {"human match, host does not agree ends", false, false},
        {"computer match, host agrees ends", true, true},  // the host's word lasts the run
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        nearTheEnd(c.computer, c.hostAgrees);
        runOutTheBanner();
        EXPECT_TRUE(shown("ResultPanel_m"));
        EXPECT_FALSE(manager()->waitingForEnd());
        EXPECT_EQ(
            std::count_if(sent().begin(), sent().end(), [](const std::string& m) { return m.rfind("510|", 0) == 0; }),
            0);
        manager()->ResultExitBt();
        h.step();
    }
}

TEST_F(VersusMatchEnd, AHostThatNeverAnswersLeavesTheResultOnTheScoresKnownHereAfterTheLongestWait) {
    nearTheEnd(false, true);
    host("EnemyScoreView_m", "NativeAddScore", "2");
    runOutTheBanner();
    ASSERT_TRUE(manager()->waitingForEnd());
    const float from = h.engine().time().unscaledTime;
    while (!shown("ResultPanel_m") && h.engine().time().unscaledTime - from < 30) h.step();
    ASSERT_TRUE(shown("ResultPanel_m"));
    EXPECT_NEAR(h.engine().time().unscaledTime - from, game::MultiManager::kEndWaitSeconds, 0.1f);
    EXPECT_EQ(store.iEnemyScore, 2);
}

TEST_F(VersusMatchEnd, TheOpponentLeavingOrAMalformedEndOpensTheWaitingResultAtOnce) {
    const struct {
        const char* what;
        const char* method;
        const char* text;
    } cases[] = {
        {"the opponent left", "NativeOppExit", ""},
        {"not two scores", "NativeMultiMsg", "510|x|3"},
        {"one score", "NativeMultiMsg", "510|3"},
        {"a negative score", "NativeMultiMsg", "510|0|-4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        nearTheEnd(false, true);
        host("EnemyScoreView_m", "NativeAddScore", "2");
        runOutTheBanner();
        ASSERT_TRUE(manager()->waitingForEnd());
        hostBridge(c.method, c.text);
        h.step();
        EXPECT_TRUE(shown("ResultPanel_m"));
        EXPECT_EQ(store.iEnemyScore, 2);
        manager()->ResultExitBt();
        h.step();
    }
}

}  // namespace versus_test
