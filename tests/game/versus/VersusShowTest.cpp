// What a versus match shows of the opponent: a ball through their hoop for each of their
// baskets (computer or human), a notice when a human opponent leaves, and a new search that the
// coins cannot pay opening the NEED COINS popup on the menu.

#include <gtest/gtest.h>

#include "game/menu/NoticeBanner.h"
#include "game/versus/OppBallDrop.h"
#include "game/versus/VersusFixture.h"

namespace versus_test {

namespace {

class VersusShow : public VersusFixture {
protected:
    game::OppBallDrop& drop() { return *h.scene().findObjectOfType<game::OppBallDrop>(); }
    hf::GameObject* oppBall() { return h.scene().find("OppGoal/OppBall"); }  // active only
    std::string notice() { return h.scene().findObjectOfType<game::NoticeBanner>()->current(); }
};

TEST_F(VersusShow, EachOpponentBasketDropsABallThroughTheirHoop) {
    store.iCoin = 5000;
    loadMatch(1, false);  // a human opponent: their points come from the host
    h.step();
    EXPECT_EQ(oppBall(), nullptr);
    hostBridge("OppName", "Kim");
    host("EnemyScoreView_m", "NativeAddScore", "2");
    h.step();
    ASSERT_NE(oppBall(), nullptr);
    const float startY = oppBall()->transform().localPosition().y;
    EXPECT_GT(startY, 1.0f);  // above the ring (the hoop's own origin)
    h.step(27);
    ASSERT_NE(oppBall(), nullptr);
    EXPECT_LT(oppBall()->transform().localPosition().y, 0.0f);  // through it, falling ever faster
    h.step(10);
    EXPECT_EQ(oppBall(), nullptr);  // gone below the net
    EXPECT_EQ(drop().drops(), 1);

    // The computer's baskets drop balls too, one for each rise of its score.
    bridge.ReleaseMultiStake();
    loadMatch(1, true);
    int rises = 0, last = 0;
    for (int i = 0; i < 60 * 20; ++i) {
        h.step();
        if (store.iEnemyScore > last) ++rises;
        last = store.iEnemyScore;
    }
    ASSERT_GT(rises, 0);
    EXPECT_EQ(drop().drops(), rises);
}

TEST_F(VersusShow, AnOpponentWhoLeavesIsAnnounced) {
    store.iCoin = 5000;
    store.sOppName = "Kim";
    loadMatch(1, false);
    runToClock();
    hostBridge("NativeOppExit");
    h.step();
    EXPECT_EQ(notice(), "Kim left \u2014 the computer plays on");
    EXPECT_TRUE(store.bIsAI);

    // Leaving once the result is shown: said without the computer, and only the new search is offered.
    bridge.ReleaseMultiStake();
    store.bIsAI = false;
    loadMatch(1, false);
    h.step();
    runToResult();
    hostBridge("NativeOppExit");
    h.step();
    EXPECT_EQ(notice(), "Kim left");
    EXPECT_TRUE(shown("ResultPanel_m/Box/FindBt"));
    EXPECT_FALSE(shown("ResultPanel_m/Box/RetryBt"));
}

TEST_F(VersusShow, NewMatchThatTheCoinsCannotPayOpensNeedCoins) {
    store.iCoin = 600;  // 100 left once the 500 stake is taken
    store.iMultiTotalCount = 8;
    store.iReviewCount = 10;  // a count at which the menu holds back a pending search
    loadMatch(1, true);
    h.step();
    store.iEnemyScore = 50;  // the computer wins
    runToResult();
    ASSERT_TRUE(shown("ResultPanel_m/Box/FindBt"));
    ASSERT_TRUE(click("ResultPanel_m/Box/FindBt"));
    h.step();
    ASSERT_TRUE(inMenu());
    EXPECT_TRUE(shown("GoShopPopup"));
    EXPECT_TRUE(shown("SafeArea/MultiWindow"));
    EXPECT_FALSE(store.bMultiReStart);
    EXPECT_EQ(count("126|0|0") + count("109|0|0"), 0);  // no search was started
}

}  // namespace

}  // namespace versus_test
