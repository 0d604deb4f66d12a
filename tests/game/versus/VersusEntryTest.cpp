// The versus entry on the main menu: the stage buttons check and write the match, ask the host for
// a computer or a human search; the waiting panel searches, reveals the opponent, takes the stake
// and opens the versus scene; cancel, restarts and the shop popup.

#include <fstream>

#include "VersusFixture.h"
#include "engine/platform/ImageDecode.h"
#include "engine/ui/RectTransform.h"
#include "game/versus/CoinTurnning.h"
#include "game/versus/matchingOpp.h"

namespace versus_test {

namespace {
const std::string kPanel = "MultiWaitingPanel";
const std::string kOpp = "MultiWaitingPanel/Box/MatchingOpp/";
}  // namespace

class VersusEntry : public VersusFixture {};

TEST_F(VersusEntry, TooFewCoinsForTheStakeOpensTheGoShopPopup) {
    struct Case {
        int kind, coins;
        bool enough;
    };
    for (Case c : {Case{1, 499, false}, Case{1, 500, true}, Case{3, 4999, false}, Case{6, 4999999, false},
                   Case{6, 5000000, true}}) {
        store.iCoin = c.coins;
        store.iStageKind = 0;
        openVersusTab();
        ASSERT_TRUE(h.click(kStages + std::to_string(c.kind)));
        EXPECT_EQ(h.shown("GoShopPopup"), !c.enough) << c.kind << " " << c.coins;
        EXPECT_EQ(plays("Audio/10"), c.enough ? 0 : 1);
        EXPECT_EQ(store.iStageKind, c.enough ? c.kind : 0);
        EXPECT_EQ(sent().empty(), !c.enough);
        EXPECT_EQ(store.iCoin, c.coins);  // the button takes nothing
    }
}

TEST_F(VersusEntry, StageButtonWritesTheMatchAndAsksTheHost) {
    store.iCoin = 100000;
    store.iBallNumUP = 2;
    store.fRimSpeed = 0.4f;
    store.bIsAI = true;
    // First four matches ask for the computer; then the win rate and ball level go along.
    struct Case {
        int total, wins, kind;
        const char* message;
    };
    for (Case c : {Case{0, 0, 1, "126|0|0"}, Case{3, 1, 2, "126|0|0"}, Case{4, 2, 3, "109|50|2"},
                   Case{7, 3, 4, "109|42|2"}, Case{100, 53, 1, "109|52|2"}}) {
        store.iMultiTotalCount = c.total;
        store.iMultiPlayWinCount = c.wins;
        openVersusTab();
        ASSERT_TRUE(h.click(kStages + std::to_string(c.kind)));
        EXPECT_EQ(sent(), (std::vector<std::string>{c.message})) << c.total;
        EXPECT_EQ(store.iStageKind, c.kind);
        EXPECT_FLOAT_EQ(store.fLeftTime, 45);
        EXPECT_FLOAT_EQ(store.fRimSpeed, 0.5f);
        EXPECT_FALSE(store.bIsAI);
        EXPECT_EQ(plays("Audio/1"), 2);  // the tab and the button
        EXPECT_FALSE(h.shown(kPanel));   // the host opens the waiting panel
    }
}

TEST_F(VersusEntry, ComputerSearchRevealsTheOpponentTakesTheStakeAndOpensTheMatch) {
    store.iCoin = 10000;
    store.iMultiTotalCount = 0;
    openVersusTab();
    ASSERT_TRUE(h.click(kStages + std::string("1")));
    ASSERT_EQ(host("StageSelectManager", "MultiAIModeStart", std::nullopt), game::EntryPoints::Result::Ran);
    h.step();
    EXPECT_TRUE(h.shown(kPanel));
    EXPECT_EQ(text("MultiWaitingPanel/Box/RewardBox/PrizeText"), "1,000");
    EXPECT_TRUE(h.shown(kOpp + "CancelBt"));
    EXPECT_TRUE(h.shown(kOpp + "OppSide/SearchImg"));
    h.stepSeconds(7.9f);
    EXPECT_FALSE(store.bIsAI);
    EXPECT_TRUE(h.shown(kOpp + "CancelBt"));
    h.stepSeconds(0.2f);  // eight seconds: the computer opponent is made and revealed
    EXPECT_TRUE(store.bIsAI);
    EXPECT_FALSE(h.shown(kOpp + "CancelBt"));
    EXPECT_FALSE(h.shown(kOpp + "OppSide/SearchImg"));
    EXPECT_TRUE(h.shown(kOpp + "OppSide/OppIcon"));
    EXPECT_EQ(sprite(kOpp + "OppSide/OppIcon").rfind("UI/etc/GoogleIcon/multi_matching_profile", 0), 0u);
    EXPECT_EQ(sprite(kOpp + "OppSide/OppNation"), "UI/etc/middle/" + store.sOppNation);
    EXPECT_EQ(text(kOpp + "OppSide/OppName"), store.sOppName.substr(0, 6) + (store.sOppName.size() > 6 ? "..." : ""));
    EXPECT_EQ(store.iCoin, 10000);
    h.stepSeconds(1.05f);  // a second later the stake is taken and saved
    EXPECT_EQ(store.iCoin, 9500);
    EXPECT_EQ(saved("Coin"), "9500");
    EXPECT_TRUE(inMenu());
    h.stepSeconds(1.1f);  // and about a second after that the match opens
    EXPECT_TRUE(inMatch());
    EXPECT_EQ(store.iCoin, 9500);
}

TEST_F(VersusEntry, CancellingBeforeTheComputerIsMadeTakesNothing) {
    store.iCoin = 10000;
    openVersusTab();
    ASSERT_TRUE(h.click(kStages + std::string("2")));
    host("StageSelectManager", "MultiAIModeStart", std::nullopt);
    h.stepSeconds(5);
    link->clear();
    const std::string name = store.sOppName;
    ASSERT_TRUE(h.click(kOpp + "CancelBt"));
    EXPECT_FALSE(h.shown(kPanel));
    EXPECT_EQ(sent(), (std::vector<std::string>{"503|0|0"}));
    h.stepSeconds(10);
    EXPECT_FALSE(store.bIsAI);
    EXPECT_EQ(store.sOppName, name);
    EXPECT_EQ(store.iCoin, 10000);
    EXPECT_TRUE(inMenu());
}

TEST_F(VersusEntry, HumanSearchShowsTheHostsOpponent) {
    store.iCoin = 100000;
    store.iMultiTotalCount = 6;
    store.iRimSizeUP = 2;
    store.iBonusCoinUP = 4;
    openVersusTab();
    ASSERT_TRUE(h.click(kStages + std::string("3")));
    store.bIsEventTime = true;
    link->clear();
    host("StageSelectManager", "WaitingRoomShow", "ignored");
    h.step();
    EXPECT_EQ(sent(), (std::vector<std::string>{"504|2|4"}));
    EXPECT_EQ(text("MultiWaitingPanel/Box/RewardBox/PrizeText"), "20,000");
    h.stepSeconds(12);  // no timer: a human search waits for the host
    EXPECT_TRUE(h.shown(kOpp + "OppSide/SearchImg"));
    hostBridge("NativeMultiMsg", "501|");
    EXPECT_TRUE(h.shown(kOpp + "CancelBt"));

    for (const auto& [name, shownName] : {std::pair{"Sophie", "Sophie"}, std::pair{"Sophiee", "Sophie..."}}) {
        hostBridge("OppName", name);
        hostBridge("NativeOppUpgrade", "1|2|3|45");
        hostBridge("OppNation", "0|gb");
        EXPECT_FALSE(h.shown(kOpp + "CancelBt"));
        h.step();
        EXPECT_EQ(text(kOpp + "OppSide/OppName"), shownName);
        EXPECT_EQ(sprite(kOpp + "OppSide/OppNation"), "UI/etc/middle/gb");
        EXPECT_FALSE(h.shown(kOpp + "OppSide/OppIcon"));  // no picture file: the picture hides
    }
    EXPECT_FALSE(store.bIsAI);
    h.stepSeconds(3);
    EXPECT_TRUE(inMenu());  // the host has not started the match
    hostBridge("NativeMultiMsg", "502|yes");
    EXPECT_EQ(store.iCoin, 95000);
    hostBridge("NativeMultiMsg", "502|yes");  // repeated: not taken again
    EXPECT_EQ(store.iCoin, 95000);
    h.stepSeconds(1.2f);
    EXPECT_TRUE(inMatch());
    EXPECT_FALSE(store.bIsAI);
}

TEST_F(VersusEntry, OpponentPictureFileIsDecodedOrLeftEmpty) {
    store.iCoin = 100000;
    openVersusTab();
    ASSERT_TRUE(h.click(kStages + std::string("1")));
    host("StageSelectManager", "WaitingRoomShow", "");
    h.step();
    // A real picture: a 2x2 PNG written by the engine's own encoder.
    hf::Picture picture{2, 2, std::vector<std::uint8_t>(16, 200)};
    ASSERT_TRUE(hf::ImageDecode::savePng(picture, h.dataDir() / "oppIcon.png"));
    hostBridge("OppName", "Pic");
    hostBridge("OppNation", "1|us");
    h.step();
    hf::GameObject* icon = object(kOpp + "OppSide/OppIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->activeSelf());
    ASSERT_NE(icon->getComponent<hf::Image>()->picture(), nullptr);
    EXPECT_EQ(icon->getComponent<hf::Image>()->picture()->width, 2);

    // Bytes that are no picture: the holder hides, nothing breaks.
    std::ofstream(h.dataDir() / "oppIcon.png", std::ios::binary) << "not a picture at all";
    hostBridge("OppNation", "1|us");
    h.step();
    EXPECT_FALSE(icon->activeSelf());
}

TEST_F(VersusEntry, MatchThatCannotBePaidForDoesNotStart) {
    store.iCoin = 600;
    openVersusTab();
    ASSERT_TRUE(h.click(kStages + std::string("1")));
    host("StageSelectManager", "WaitingRoomShow", "");
    hostBridge("OppName", "Rich");
    hostBridge("OppNation", "0|us");
    h.step();
    store.iCoin = 300;  // spent elsewhere (a cloud record, say) before the host's start
    link->clear();
    hostBridge("NativeMultiMsg", "502|yes");
    h.stepSeconds(3);
    EXPECT_EQ(store.iCoin, 300);
    EXPECT_TRUE(inMenu());
    EXPECT_FALSE(h.shown(kPanel));
    EXPECT_TRUE(h.shown("GoShopPopup"));
    EXPECT_EQ(sent(), (std::vector<std::string>{"503|0|0"}));
}

TEST_F(VersusEntry, CoinShowerPlaysAfterTheReveal) {
    store.iCoin = 100000;
    openVersusTab();
    ASSERT_TRUE(h.click(kStages + std::string("1")));
    host("StageSelectManager", "WaitingRoomShow", "");
    hostBridge("OppNation", "0|us");
    h.step(2);
    auto* opp = h.scene().findObjectOfType<game::matchingOpp>();
    ASSERT_NE(opp, nullptr);
    h.step(30);
    EXPECT_GT(opp->coinCount, 5);
    int flying = 0;
    for (auto* coin : h.scene().findObjectsOfType<game::CoinTurnning>()) flying += coin->bIsMove;
    EXPECT_GT(flying, 0);
    h.stepSeconds(2);
    EXPECT_EQ(opp->coinCount, 21);
    EXPECT_TRUE(inMenu());  // the shower alone starts no unpaid match
}

TEST_F(VersusEntry, NewSearchRequestRunsTheStageButtonOnALaterVisit) {
    store.iCoin = 1000000;
    store.bMultiReStart = true;
    store.iStageKind = 5;
    store.iReviewCount = 1;
    open();
    EXPECT_FALSE(store.bMultiReStart);
    EXPECT_EQ(store.iStageKind, 5);
    EXPECT_FLOAT_EQ(store.fLeftTime, 45);
    h.step();
    store.bMultiReStart = true;
    store.iStageKind = 9;
    link->clear();
    open();
    EXPECT_FALSE(store.bMultiReStart);
    EXPECT_TRUE(sent().empty());
}

// A new-search request left pending by a menu visit is given up when the player picks a match
// from a stage button: leaving that match later starts no search of its own.
TEST_F(VersusEntry, PendingNewSearchIsDroppedWhenTheStageButtonStartsAnotherMatch) {
    store.iCoin = 1000000;
    store.bMultiReStart = true;
    store.iStageKind = 1;
    store.iReviewCount = 10;  // a visit that keeps the request pending
    openVersusTab();
    EXPECT_TRUE(store.bMultiReStart);
    ASSERT_TRUE(h.click(kStages + std::string("2")));
    EXPECT_EQ(sent(), (std::vector<std::string>{"126|0|0"}));
    EXPECT_FALSE(store.bMultiReStart);
    store.iReviewCount = 51;  // back from that match at a count where a request would run
    store.fLeftTime = 0;      // a search would write the match's 45 seconds again
    open();
    EXPECT_FLOAT_EQ(store.fLeftTime, 0);
    EXPECT_FALSE(h.shown(kPanel));
}

TEST_F(VersusEntry, AccountSlideShortcutOpensTheVersusTab) {
    open();
    menu().GoogleSlideAppear();
    h.step();
    menu().SlideMultiPlayTap();
    h.step();
    EXPECT_TRUE(h.shown("SafeArea/MultiWindow"));
    EXPECT_FALSE(h.shown("SafeArea/ChallengeWindow"));
}

TEST_F(VersusEntry, WaitingRoomShowsTheHostsTexts) {
    open();
    hf::GameObject* room = object("MultiWaitingRoom");
    ASSERT_NE(room, nullptr);
    room->setActive(true);
    EXPECT_TRUE(wasSent("109|0|0"));
    host("MultiWaitingRoom", "MyIdChange", "abc 12");
    host("MultiWaitingRoom", "MyNationChange", "kr");
    EXPECT_EQ(text("MultiWaitingRoom/MyIdText"), "MyID : abc 12");
    EXPECT_EQ(text("MultiWaitingRoom/MyNationText"), "MyNation : kr");
}

TEST_F(VersusEntry, VersusWindowShowsTheProfile) {
    store.iBallNumUP = 3;
    store.iRimSizeUP = 1;
    store.iBonusCoinUP = 4;
    store.sNation = "kr";
    openVersusTab();
    h.step();
    const std::string strip = "SafeArea/MultiWindow/Profile/";
    EXPECT_EQ(text(strip + "MainWinRate"), "100%");
    EXPECT_EQ(sprite(strip + "SmallBallUpIcon"), "UI/3_shop/shop_up_ball_max");
    EXPECT_EQ(sprite(strip + "SmallSizeUpIcon"), "UI/3_shop/shop_up_size_lv1");
    EXPECT_EQ(sprite(strip + "SmallBonusUpIcon"), "UI/3_shop/shop_up_coin_lv4");
    EXPECT_EQ(sprite(strip + "MyNationFlag"), "UI/etc/middle/kr");
    EXPECT_FALSE(h.shown(strip + "MyIcon"));  // no picture file from the host
    EXPECT_EQ(text(kStages + std::string("4/Stake")), "50,000");
}

}  // namespace versus_test
