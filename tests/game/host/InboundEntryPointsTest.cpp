// The bridge's inbound entry points, called through the registry as the host calls them: good
// texts change the store as listed, bad texts stop at the failing step, absent screens are skipped.

#include <gtest/gtest.h>

#include <climits>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"
#include "game/host/hNetworkMessage.h"
#include "game/scenes/HostBindings.h"
#include "game/state/SCENENUM.h"
#include "game/state/hDataManager.h"
#include "support/GameHarness.h"
#include "support/RecordingHostLink.h"

using game::hDataManager;
using game::hNetworkMessage;

namespace {

// Stand-ins for the screens the bridge acts on; they carry the screens' class names and record
// each method the bridge calls on them.
#define HOST_FAKE_SCREEN(Name)          \
    struct Name : hf::Component {       \
        std::vector<std::string> calls; \
    };
HOST_FAKE_SCREEN(MultiWaitingPanel)
HOST_FAKE_SCREEN(matchingOpp)
HOST_FAKE_SCREEN(buttomImgChange)
HOST_FAKE_SCREEN(StageSelectManager)
HOST_FAKE_SCREEN(MultiManager)
HOST_FAKE_SCREEN(ResultPanel_m)
HOST_FAKE_SCREEN(EnemyScoreView_m)
HOST_FAKE_SCREEN(ReTryBt_m)
#undef HOST_FAKE_SCREEN

class InboundTest : public ::testing::Test {
protected:
    // Runs after the members are built, so bridge and scene are ready. MultiManager needs three
    // lines because fake() adds one method at a time. A method not added here, such as
    // kMultiNotPaid, has to be added by the test that uses it.
    InboundTest() {
        game::HostBindings::install(h.scene());  // as a scene build does; the screens are stand-ins
        fake<MultiWaitingPanel>(hNetworkMessage::kWaitingPanel, hNetworkMessage::kActiveChange);
        fake<matchingOpp>(hNetworkMessage::kMatchingOpp, hNetworkMessage::kStartMultiPlay);
        fake<buttomImgChange>(hNetworkMessage::kButtonImgChange, hNetworkMessage::kButtonImageSet);
        fake<StageSelectManager>(hNetworkMessage::kStageSelectManager, hNetworkMessage::kShowRewardPanel);
        fake<MultiManager>(hNetworkMessage::kMultiManager, hNetworkMessage::kGetBettingMoney);
        fake<MultiManager>(hNetworkMessage::kMultiManager, hNetworkMessage::kSetOppExit);
        fake<MultiManager>(hNetworkMessage::kMultiManager, hNetworkMessage::kMultiEndAgreed);
        fake<ResultPanel_m>(hNetworkMessage::kResultPanel, hNetworkMessage::kSetRetryFindBt);
        fake<EnemyScoreView_m>(hNetworkMessage::kEnemyScoreView, hNetworkMessage::kStartAI);
        fake<ReTryBt_m>(hNetworkMessage::kReTryBt, hNetworkMessage::kSetRecvRematch);
    }

    template <class T>
    void fake(const char* className, const char* method) {
        // The handler is kept and run later, so it captures a string of its own instead of the
        // caller's pointer.
        std::string name = method;
        bridge.screenMethods().add(className, method, [name](hf::Component& c, const std::optional<std::string>& t) {
            dynamic_cast<T&>(c).calls.push_back(t ? name + "(" + *t + ")" : name);
        });
    }

    template <class T>
    T& screen(bool active = true) {
        hf::GameObject& o = h.scene().createObject("screen");
        T& t = o.addComponent<T>();
        o.setActive(active);
        return t;
    }

    // Runs the entry point at once, with no queue and no frame step, so a test can check the store
    // on the next line.
    game::EntryPoints::Result call(const std::string& method, std::optional<std::string> text) {
        return bridge.entryPoints().invoke(h.scene(), {"hNetworkMessage", method, std::move(text)});
    }

    // Binary mode keeps zero bytes and line ends as given. The stream is a temporary, so the file
    // is closed and complete before the next statement asks the bridge to read it.
    void writeDataFile(const std::string& name, const std::string& bytes) {
        std::ofstream(h.dataDir() / name, std::ios::binary) << bytes;
    }

    // The order of these members matters: the scene comes first, then the link, which Install()
    // takes. The test keeps its own share of the link to read what was sent.
    testing_support::GameHarness h{testing_support::HarnessOptions{.registerGameScenes = false}};
    std::shared_ptr<testing_support::RecordingHostLink> link = std::make_shared<testing_support::RecordingHostLink>();
    hNetworkMessage& bridge = hNetworkMessage::Install(h.scene(), link);
    hDataManager& store = hDataManager::getInstance(h.scene());
};

using Bytes = std::vector<std::uint8_t>;
// Turns chars into unsigned bytes, the element type that the icon fields are compared with; the
// char '\x89' becomes 0x89 whether or not char is signed.
Bytes bytes(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

}  // namespace

// With stage kind 3 the stake is 5000, so 8000 coins become 3000. The computer plays only if
// everything after the first bar is exactly "no": "no|x" and an empty rest mean a human opponent.
// Spaces around the 502 do no harm.
TEST_F(InboundTest, NativeMultiMsgStartsAMatchWithTheStake) {
    struct Case {
        const char* text;
        bool isAI;
    };
    matchingOpp& opp = screen<matchingOpp>();
    for (Case c : {Case{"502|no", true}, Case{"502|yes", false}, Case{"502|no|x", false}, Case{"502|", false},
                   Case{" 502 |no", true}}) {
        // While a stake is held, a further 502 counts as the same match and would take nothing, so
        // it is released between cases.
        bridge.ReleaseMultiStake();  // each case is a new match
        store.iStageKind = 3;
        store.iCoin = 8000;
        // Starts from the opposite of the expected value, so a call that leaves the flag alone
        // cannot pass.
        store.bIsAI = !c.isAI;
        EXPECT_EQ(call("NativeMultiMsg", c.text), game::EntryPoints::Result::Ran);
        EXPECT_EQ(store.bIsAI, c.isAI) << c.text;
        EXPECT_EQ(store.iCoin, 3000) << c.text;
    }
    EXPECT_EQ(opp.calls.size(), 5u);
    // Other kinds take nothing; the sixth kind's stake may take every coin.
    bridge.ReleaseMultiStake();
    store.iStageKind = 0;
    store.iCoin = 8000;
    call("NativeMultiMsg", "502|no");
    EXPECT_EQ(store.iCoin, 8000);
    bridge.ReleaseMultiStake();
    // The stake here equals the 5000000 coins held, which shows that having exactly enough is
    // accepted.
    store.iStageKind = 6;
    store.iCoin = 5000000;
    call("NativeMultiMsg", "502|no");
    EXPECT_EQ(store.iCoin, 0);
}

// A second 502 for the same match, a 502 with no matching screen to start a match, and a 502
// the coins cannot pay for take nothing and start nothing.
TEST_F(InboundTest, NativeMultiMsgTakesTheStakeOnceAndOnlyForAMatchThatStarts) {
    StageSelectManager& menu = screen<StageSelectManager>();
    // The fixture does not add this method, so it is added here to record the refusal.
    fake<StageSelectManager>(hNetworkMessage::kStageSelectManager, hNetworkMessage::kMultiNotPaid);
    store.iStageKind = 1;
    store.iCoin = 1200;
    call("NativeMultiMsg", "502|no");  // no matching screen on show
    EXPECT_EQ(store.iCoin, 1200);
    EXPECT_FALSE(bridge.multiStakeHeld());

    matchingOpp& opp = screen<matchingOpp>();
    // Stage kind 1 costs 500. Two calls in a row leave 1200 - 500 = 700 and one StartMultiPlay,
    // because the first call's stake is still held when the second comes.
    call("NativeMultiMsg", "502|no");
    call("NativeMultiMsg", "502|no");
    EXPECT_EQ(store.iCoin, 700);
    EXPECT_EQ(opp.calls, (std::vector<std::string>{"StartMultiPlay"}));
    EXPECT_TRUE(bridge.multiStakeHeld());

    bridge.ReleaseMultiStake();
    // One coin short of the stake: the coins stay, no match starts, and the menu is told instead.
    store.iCoin = 499;
    call("NativeMultiMsg", "502|yes");
    EXPECT_EQ(store.iCoin, 499);
    EXPECT_EQ(opp.calls.size(), 1u);
    EXPECT_EQ(menu.calls, (std::vector<std::string>{"MultiNotPaid"}));
    EXPECT_FALSE(bridge.multiStakeHeld());
}

// Only the exact word "agree" sets the flag. Other text after "510|" goes to the match unchanged,
// bars included, and is dropped if no MultiManager is on screen.
TEST_F(InboundTest, NativeMultiMsgEndSubKindRecordsTheHostsWordAndHandsTheScoresToTheMatch) {
    EXPECT_FALSE(bridge.hostAgreesMultiEnd());
    call("NativeMultiMsg", "510|3|4");     // no match on screen: skipped
    call("NativeMultiMsg", "510|agreed");  // not the host's word: for the match, which is not there
    EXPECT_FALSE(bridge.hostAgreesMultiEnd());
    call("NativeMultiMsg", "510|agree");
    EXPECT_TRUE(bridge.hostAgreesMultiEnd());
    MultiManager& match = screen<MultiManager>();
    call("NativeMultiMsg", "510|3|4");
    // The host's word is not passed on even with a match on show, so the list below still holds
    // just the scores.
    call("NativeMultiMsg", "510|agree");
    EXPECT_EQ(match.calls, std::vector<std::string>{"MultiEndAgreed(3|4)"});
    EXPECT_TRUE(bridge.hostAgreesMultiEnd());
}

// The sub kind must be a whole int followed by a bar. "501" has no bar, "5o2" holds a letter, 503
// is no known kind, and 2147483648 is one more than an int can hold. The coins and the flag are
// set again before each text, so one case cannot hide another.
TEST_F(InboundTest, NativeMultiMsgWithoutAValidSubKindChangesNothing) {
    matchingOpp& opp = screen<matchingOpp>();
    MultiWaitingPanel& panel = screen<MultiWaitingPanel>(false);
    store.iStageKind = 3;
    for (const char* text : {"501", "|501", "", "abc|no", "5o2|no", "503|x", "2147483648|no"}) {
        store.iCoin = 8000;
        store.bIsAI = false;
        call("NativeMultiMsg", text);
        EXPECT_EQ(store.iCoin, 8000) << text;
        EXPECT_FALSE(store.bIsAI) << text;
    }
    EXPECT_TRUE(opp.calls.empty());
    EXPECT_TRUE(panel.calls.empty());
    EXPECT_FALSE(panel.gameObject().activeSelf());
}

// The message does not bring back a panel that the player has closed: a hidden one gets no call
// and stays hidden. Once it is active, whatever follows the bar is ignored.
TEST_F(InboundTest, NativeMultiMsg501ShowsTheWaitingPanelsCancelButton) {
    call("NativeMultiMsg", "501|");  // no panel: nothing to do, and no failure
    MultiWaitingPanel& panel = screen<MultiWaitingPanel>(false);
    call("NativeMultiMsg", "501|");  // a hidden (cancelled) panel is not on screen
    EXPECT_TRUE(panel.calls.empty());
    EXPECT_FALSE(panel.gameObject().activeSelf());
    panel.gameObject().setActive(true);
    call("NativeMultiMsg", "501|anything");
    EXPECT_EQ(panel.calls, (std::vector<std::string>{"activeChange(true)"}));
}

// Fields are stored one by one, so a bad one keeps what came before it and blocks what follows:
// "1|x|3|45" stores ball 1 and leaves the other three. The number of fields is checked first,
// which is why "1|2|3" stores nothing while "1|2|3|", with an empty fourth field, stores three.
// Fields beyond the fourth are ignored.
TEST_F(InboundTest, NativeOppUpgradeStoresFieldsUntilOneFails) {
    struct Case {
        const char* text;
        int ball, rim, bonus, rate;
    };
    const Case cases[] = {
        {"1|2|3|45", 1, 2, 3, 45}, {"1|2|3|45|9|x", 1, 2, 3, 45}, {" 3 |-1|+2|0", 3, -1, 2, 0},
        {"1|2|3", 9, 9, 9, 9},                                // fewer than four fields
        {"", 9, 9, 9, 9},          {"1|x|3|45", 1, 9, 9, 9},  // stops at the second field
        {"1|2|3|", 1, 2, 3, 9},    {"||||", 9, 9, 9, 9},
    };
    for (const Case& c : cases) {
        // 9 marks a field as untouched; no case sends it as one of its first four fields.
        store.iOppBallUp = store.iOppRimUp = store.iOppBonusUp = store.iOppMultiWinRate = 9;
        call("NativeOppUpgrade", c.text);
        EXPECT_EQ(store.iOppBallUp, c.ball) << c.text;
        EXPECT_EQ(store.iOppRimUp, c.rim) << c.text;
        EXPECT_EQ(store.iOppBonusUp, c.bonus) << c.text;
        EXPECT_EQ(store.iOppMultiWinRate, c.rate) << c.text;
    }
}

// The name is the whole text, bars and spaces included. Without a picture file the old icon and
// the load flag stay as they were; once the file exists, its bytes replace the icon and the flag
// is set.
TEST_F(InboundTest, OppNameSetsTheNameAndReadsThePictureWhenPresent) {
    store.btOppIcon = bytes("old");
    call("OppName", "Jo | Ann");
    EXPECT_EQ(store.sOppName, "Jo | Ann");
    EXPECT_EQ(store.btOppIcon, bytes("old"));
    EXPECT_FALSE(store.bOppIconLoad);

    // The length 6 is given because the bytes include a zero, at which a string built from the
    // plain literal would end.
    writeDataFile("oppIcon.png", std::string("\x89PNG\0x", 6));
    call("OppName", "Kai");
    EXPECT_EQ(store.sOppName, "Kai");
    EXPECT_EQ(store.btOppIcon, bytes(std::string("\x89PNG\0x", 6)));
    EXPECT_TRUE(store.bOppIconLoad);
}

// "0" makes this player first and "1" does not. A flag that is no number leaves the old value but
// does not stop the country from being read. The country is all that follows the first bar, so
// "1|a|b" gives "a|b" and "7" gives an empty one.
TEST_F(InboundTest, OppNationReadsFlagAndCountry) {
    struct Case {
        const char* text;
        bool firstBefore, first;
        const char* nation;
    };
    const Case cases[] = {
        {"1|gb", true, false, "gb"},  {"0|us", false, true, "us"}, {"0|", false, true, ""},
        {"x|ca", false, false, "ca"}, {"7", true, true, ""},       {"1|a|b", true, false, "a|b"},
    };
    MultiWaitingPanel& panel = screen<MultiWaitingPanel>();
    for (const Case& c : cases) {
        store.bMultiIsFirst = c.firstBefore;
        store.sOppNation = "old";
        store.bIsOppNationRecv = false;
        call("OppNation", c.text);
        EXPECT_EQ(store.bMultiIsFirst, c.first) << c.text;
        EXPECT_EQ(store.sOppNation, c.nation) << c.text;
        EXPECT_TRUE(store.bIsOppNationRecv) << c.text;
        EXPECT_EQ(panel.calls.back(), "activeChange(false)");
    }
    store.bIsOppNationRecv = false;
    store.sOppNation = "old";
    // An empty text stops before anything is stored, unlike "0|", which stores an empty country
    // and marks it as received.
    call("OppNation", "");
    EXPECT_EQ(store.sOppNation, "old");
    EXPECT_FALSE(store.bIsOppNationRecv);
}

// OppIcon stores the bytes of its text, while MyIcon ignores its text and reads a file, leaving
// icon and flag alone when the file is not there. PlayerName and GetNationFromIOS do not split at
// bars.
TEST_F(InboundTest, IconsAndNames) {
    call("OppIcon", "a|b");
    EXPECT_EQ(store.btOppIcon, bytes("a|b"));
    call("PlayerName", " Lee |x");
    EXPECT_EQ(store.sMyName, " Lee |x");

    call("MyIcon", "ignored");
    EXPECT_TRUE(store.btMyIcon.empty());
    EXPECT_FALSE(store.bMyIconLoad);
    writeDataFile("myIconTxt.png", "pic");
    call("MyIcon", "");
    EXPECT_EQ(store.btMyIcon, bytes("pic"));
    EXPECT_TRUE(store.bMyIconLoad);

    call("GetNationFromIOS", "gb|x");
    EXPECT_EQ(store.sNation, "gb|x");
}

// The queued draws are used up in a fixed order, so adding, removing or moving a draw in the code
// under test shifts the values that follow it, and these lists must change with it.
TEST_F(InboundTest, NativeMatchingFailMakesAComputerOpponent) {
    MultiWaitingPanel& panel = screen<MultiWaitingPanel>();
    store.iStageKind = 3;
    // win rate, country, name, pattern r = 30 (bonus only), bonus level
    h.engine().random().queueDraws({40, 2, 14, 30, 4});
    call("NativeMatchingFail", "x");
    EXPECT_TRUE(store.bIsAI);
    EXPECT_EQ(store.iOppMultiWinRate, 40);
    EXPECT_EQ(store.sOppNation, "gb");
    EXPECT_EQ(store.sOppName, "Caden");
    EXPECT_EQ(store.iOppBallUp, 0);
    EXPECT_EQ(store.iOppRimUp, 0);
    EXPECT_EQ(store.iOppBonusUp, 4);
    EXPECT_TRUE(store.bIsOppNationRecv);
    EXPECT_EQ(panel.calls, (std::vector<std::string>{"activeChange(false)"}));

    // A pattern draw of 100 gives all three upgrades, so three level draws follow it: ball 3, rim
    // 2, bonus 5. The country draw 5 yields "none".
    h.engine().random().queueDraws({30, 5, 59, 100, 3, 2, 5});
    call("NativeMatchingFail", "");
    EXPECT_EQ(store.sOppNation, "none");
    EXPECT_EQ(store.sOppName, "Gavin");
    EXPECT_EQ((std::array{store.iOppBallUp, store.iOppRimUp, store.iOppBonusUp}), (std::array{3, 2, 5}));

    // Stage kind 2 gives the opponent no upgrades, which also clears the levels left by the case
    // above. No draws are queued here, so the win rate is checked only against its range of 30 to
    // 45.
    store.iStageKind = 2;
    call("NativeMatchingFail", "");
    EXPECT_EQ((std::array{store.iOppBallUp, store.iOppRimUp, store.iOppBonusUp}), (std::array{0, 0, 0}));
    EXPECT_GE(store.iOppMultiWinRate, 30);
    EXPECT_LE(store.iOppMultiWinRate, 45);
}

// Queues just three draws, for win rate, country and name. The upgrade levels are set to 7
// beforehand to show that they are not even reset, and the country is not marked as received.
TEST_F(InboundTest, NativeMatchingFailWithoutTheWaitingPanelStopsAfterTheName) {
    store.iStageKind = 4;
    store.iOppBallUp = store.iOppRimUp = store.iOppBonusUp = 7;
    h.engine().random().queueDraws({33, 1, 0});
    call("NativeMatchingFail", "");
    EXPECT_TRUE(store.bIsAI);
    EXPECT_EQ(store.iOppMultiWinRate, 33);
    EXPECT_EQ(store.sOppNation, "us");
    EXPECT_EQ(store.sOppName, "Sophia");
    EXPECT_EQ((std::array{store.iOppBallUp, store.iOppRimUp, store.iOppBonusUp}), (std::array{7, 7, 7}));
    EXPECT_FALSE(store.bIsOppNationRecv);
}

// An opponent who is already the computer cannot leave, so the first call does nothing. After a
// human leaves, the flag turns true and both the match and the score label are told.
TEST_F(InboundTest, NativeOppExitHandsTheMatchToTheComputer) {
    EnemyScoreView_m& enemy = screen<EnemyScoreView_m>();
    MultiManager& manager = screen<MultiManager>();
    store.bIsAI = true;
    call("NativeOppExit", "");
    EXPECT_TRUE(enemy.calls.empty());
    EXPECT_TRUE(manager.calls.empty());

    store.bIsAI = false;
    call("NativeOppExit", "");
    EXPECT_TRUE(store.bIsAI);
    EXPECT_EQ(manager.calls, (std::vector<std::string>{"SetOppExit"}));
    EXPECT_EQ(enemy.calls, (std::vector<std::string>{"StartAI"}));

    // With the result screen open its buttons are chosen again instead.
    ResultPanel_m& result = screen<ResultPanel_m>();
    store.bIsAI = false;
    call("NativeOppExit", "");
    EXPECT_EQ(result.calls, (std::vector<std::string>{"SetRetryFindBt"}));
    // Still the one StartAI from before: with the result screen open, the computer is not started
    // again.
    EXPECT_EQ(enemy.calls.size(), 1u);
}

TEST_F(InboundTest, RecvMultiRematchSettlesAndRestartsWhenThePlayerAsked) {
    // The harness was told not to register the game's scenes, so an empty one is added under this
    // id for the restart to ask for.
    if (!h.engine().scenes().has(game::Scene_Multi))
        h.engine().scenes().registerScene(game::Scene_Multi, "Multi", [](hf::Scene&) {});
    MultiManager& manager = screen<MultiManager>();
    ReTryBt_m& retry = screen<ReTryBt_m>();
    store.iStageKind = 1;
    store.iCoin = 10000;
    store.bSendReMatch = true;
    // Starts with time stopped, so that the 1.0 checked below must come from the call.
    h.engine().time().timeScale = 0;
    call("RecvMultiRematch", "");
    EXPECT_EQ(manager.calls, (std::vector<std::string>{"GetBettingMoney"}));
    EXPECT_EQ(store.iCoin, 9500);
    EXPECT_EQ(h.engine().time().timeScale, 1.0f);
    EXPECT_TRUE(store.bRecvReMatch);
    EXPECT_TRUE(h.engine().scenes().pending());
    EXPECT_TRUE(retry.calls.empty());
}

// The other order: the host's message comes first, so it is only noted. No coins are taken and no
// scene is requested, since the player has not agreed yet.
TEST_F(InboundTest, RecvMultiRematchBeforeThePlayerAskedMakesTheButtonPulse) {
    store.bSendReMatch = false;
    store.iCoin = 10000;
    h.engine().time().timeScale = 0;
    call("RecvMultiRematch", "");  // no result screen: flag and time only
    EXPECT_TRUE(store.bRecvReMatch);
    EXPECT_EQ(h.engine().time().timeScale, 1.0f);
    ReTryBt_m& retry = screen<ReTryBt_m>();
    call("RecvMultiRematch", "");
    EXPECT_EQ(retry.calls, (std::vector<std::string>{"SetRecvRematch"}));
    EXPECT_EQ(store.iCoin, 10000);
    EXPECT_FALSE(h.engine().scenes().pending());
}

// "1" signs in and "-1" signs out; other texts leave the flag alone. Only signing in sets the
// button image.
TEST_F(InboundTest, GoogleSignResult) {
    buttomImgChange& buttons = screen<buttomImgChange>();
    struct Case {
        const char* text;
        bool before, after;
        std::size_t imageSets;
    };
    const Case cases[] = {{"1", false, true, 1}, {" 1 ", false, true, 2}, {"-1", true, false, 2},
                          {"2", true, true, 2},  {"0", false, false, 2},  {"yes", false, false, 2},
                          {"", true, true, 2}};
    for (const Case& c : cases) {
        store.bIsGoogleSign = c.before;
        call("GoogleSignResult", c.text);
        EXPECT_EQ(store.bIsGoogleSign, c.after) << c.text;
        EXPECT_EQ(buttons.calls.size(), c.imageSets) << c.text;
    }
}

// The amount is stored whether or not a menu is there to show it. "0" still opens the panel but
// "-1" does not, and "4O", with a letter at the end, leaves the 40 from the case before.
TEST_F(InboundTest, NativeRewardResultAnnouncesDiamonds) {
    call("NativeRewardResult", "250");  // no main menu on screen: the amount still waits
    EXPECT_EQ(store.iUUIDRewardDiaNum, 250);
    StageSelectManager& menu = screen<StageSelectManager>();
    struct Case {
        const char* text;
        int waiting;
        // Counts the panel calls of the earlier cases too, so the order of the cases matters.
        std::size_t shown;
    };
    const Case cases[] = {{"0", 0, 1}, {"-1", 0, 1}, {"40", 40, 2}, {"4O", 40, 2}, {"", 40, 2}};
    for (const Case& c : cases) {
        call("NativeRewardResult", c.text);
        EXPECT_EQ(store.iUUIDRewardDiaNum, c.waiting) << c.text;
        EXPECT_EQ(menu.calls.size(), c.shown) << c.text;
    }
}

// The new list replaces the old one and keeps empty fields in place, so a price stays at its
// pack's position. No text gives six empty prices, whereas an empty text is split into a single
// empty field.
TEST_F(InboundTest, RecvInappListReplacesThePrices) {
    using V = std::vector<std::string>;
    call("RecvInappList", "$1|$2||$4|$5|$6");
    EXPECT_EQ(store.sInappList, (V{"$1", "$2", "", "$4", "$5", "$6"}));
    call("RecvInappList", std::nullopt);
    EXPECT_EQ(store.sInappList, V(6));
    call("RecvInappList", "");
    EXPECT_EQ(store.sInappList, V{""});
}

// The text is the pack's index, 0 to 5; numbers outside that range and texts that are no number
// add nothing. Spaces in front are accepted, so " 3" adds the same 6000 as "3".
TEST_F(InboundTest, RecvInappPurchaseAddsThePacksDiamonds) {
    const std::pair<const char*, int> cases[] = {{"0", 500},   {"1", 1250},  {"2", 2750}, {"3", 6000},
                                                 {"4", 16250}, {"5", 35000}, {"6", 0},    {"-1", 0},
                                                 {"x", 0},     {"", 0},      {" 3", 6000}};
    for (const auto& [text, added] : cases) {
        store.iDiamond = 100;
        call("RecvInappPurchase", text);
        EXPECT_EQ(store.iDiamond, 100 + added) << text;
    }
    // 35000 more would overflow an int, so the total stops at INT_MAX instead of wrapping round to
    // a negative number.
    store.iDiamond = INT_MAX - 10;
    call("RecvInappPurchase", "5");
    EXPECT_EQ(store.iDiamond, INT_MAX);
}

// The amount is fixed, so it makes no difference whether a text comes along. From INT_MAX - 1 the
// total stops at INT_MAX.
TEST_F(InboundTest, RewardAdOnRewardedAddsThirtyDiamonds) {
    store.iDiamond = 5;
    call("RewardAdOnRewarded", std::nullopt);
    EXPECT_EQ(store.iDiamond, 35);
    store.iDiamond = INT_MAX - 1;
    call("RewardAdOnRewarded", "ignored");
    EXPECT_EQ(store.iDiamond, INT_MAX);
}

TEST_F(InboundTest, PurchaseRewardReachesTheSaveFile) {
    if (store.savePath().empty()) GTEST_SKIP() << "the save file is not wired in this build";
    store.iDiamond = 0;
    call("RecvInappPurchase", "3");
    // A second harness on the same data directory stands for a restart. The first one is still
    // alive, so the 6000 can be found only if the purchase was saved during the call and not at
    // shutdown.
    testing_support::GameHarness restart(h.dataDir(), {.registerGameScenes = false});
    EXPECT_EQ(hDataManager::getInstance(restart.scene()).iDiamond, 6000);
}

// The nation is what stands before the first bar and is replaced even by an empty one. The
// language changes only if the second field is a number: "KR" and "JP|x" keep the 4 set before the
// call. A third field is ignored.
TEST_F(InboundTest, NationAndLanguage) {
    struct Case {
        const char* text;
        const char* nation;
        int language;
    };
    const Case cases[] = {
        {"CN|9", "CN", 9}, {"CN|9|5", "CN", 9}, {"KR|3", "KR", 3},   {"KR", "KR", 4},     {"JP|x", "JP", 4},
        {"|3", "", 3},     {"US| 2 ", "US", 2}, {"US|16", "US", 16}, {"US|-1", "US", -1}, {"", "", 4},
    };
    for (const Case& c : cases) {
        store.iLanguageCode = 4;
        store.sNation = "old";
        call("NativeNationAndLanguage", c.text);
        EXPECT_EQ(store.sNation, c.nation) << c.text;
        EXPECT_EQ(store.iLanguageCode, c.language) << c.text;
    }
    // The language is not reset between these calls, so "abc" is expected to keep the 15 of the
    // pair before it.
    for (const auto& [text, language] :
         {std::pair{"5", 5}, std::pair{"15", 15}, std::pair{"abc", 15}, std::pair{"16", 16}, std::pair{" 0", 0}}) {
        call("GetLanguageFromIOS", text);
        EXPECT_EQ(store.iLanguageCode, language) << text;
    }
}

// The five names in the loop are in the table and so report Ran, yet they leave the coins alone
// and send nothing back.
TEST_F(InboundTest, NoteAndNoOpEntryPoints) {
    EXPECT_FALSE(bridge.rewardAdLoaded());
    call("RewardAdLoaded", std::nullopt);
    EXPECT_TRUE(bridge.rewardAdLoaded());
    store.iCoin = 77;
    for (const char* m : {"GetUUID", "RewardCheck", "RecvUUIDfromIOS", "SendFilePath", "SavedGameSave_IOS"})
        EXPECT_EQ(call(m, "1|2"), game::EntryPoints::Result::Ran) << m;
    EXPECT_EQ(store.iCoin, 77);
    // The one message dates from Install() in the fixture, so a reply from one of the calls above
    // would raise the count.
    EXPECT_EQ(link->sent().size(), 1u);  // only the creation message
}
