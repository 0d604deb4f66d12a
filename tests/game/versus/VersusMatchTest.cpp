// The versus scene: the opening flight and start pad, the 45-second clock with its ticks, the
// time-out banner and the result screen; the sliding rim, the scoreboard and the rim looks; the
// settlement of every stage kind and bonus level; the result buttons, rematches and an opponent
// who leaves.

#include <cmath>
#include <vector>

#include "VersusFixture.h"
#include "engine/platform/Settings.h"
#include "engine/render/MeshRenderer.h"
#include "game/play/BallScript.h"
#include "game/play/SoundManager.h"
#include "game/versus/ReTryBt_m.h"
#include "game/versus/ScoreBoard_m.h"
#include "game/versus/TimeOutImg_m.h"
#include "game/versus/VersusTable.h"

namespace versus_test {

namespace {
// Paths of the result box and the scoreboard, ending in a slash so that a test only appends the
// child's name.
const std::string kResult = "ResultPanel_m/Box/";
const std::string kBoard = "ScoreBoard/";
}  // namespace

// Two ways to reach a result are used here. runToClock and runToResult play the match out on the
// real clock, while resultWith jumps straight to the result with chosen scores. Tests of clock,
// ticks and banner need the first; tests of settlement and buttons mostly use the second, which is
// much shorter.
class VersusMatch : public VersusFixture {
protected:
    // loadMatch asserts that the stake could be taken, so the purse starts far above any stake
    // used here; tests about exact sums set their own coins. Sound is switched on because several
    // tests count the clips played.
    void SetUp() override {
        store.iCoin = 100000000;
        store.bIsSound = true;
    }
    // A match whose result screen opens now with these scores.
    void resultWith(int mine, int theirs) {
        // loadMatch leaves the scene without a frame, so one is run before the scores are written.
        // Score is assigned directly instead of through AddScore, which would also send the host a
        // basket message and play the scoreboard's sounds. ResultSet then opens the screen without
        // the clock or the banner, and the last step lets it settle before texts are read.
        h.step();
        goal().Score = mine;
        store.iEnemyScore = theirs;
        manager()->ResultSet();
        h.step();
    }
    // Also finds objects that are switched off, so a test can look at scene parts whatever their
    // state.
    hf::GameObject* world(const std::string& name) { return h.scene().findIncludingInactive(name); }
};

// Follows the opening in order: load, camera flight of about two seconds, start pad, clock. The
// clock flag must stay false through the flight and still be false when the pad's sound plays,
// since it is the pad that starts the time.
TEST_F(VersusMatch, OpeningFlightHandsOverToThePadWhichStartsTheClock) {
    store.iReviewCount = 4;
    // A score left from an earlier match: the load itself must clear it, before the first frame.
    // The review count goes from 4 to 5 and is saved in the same load.
    store.iEnemyScore = 7;
    loadMatch(2);
    EXPECT_EQ(store.iEnemyScore, 0);
    EXPECT_EQ(store.iReviewCount, 5);
    EXPECT_EQ(saved("ReviewCount"), "5");
    h.step();
    EXPECT_EQ(game::SoundManager::Instance(h.scene()).clip(), "Audio/t2");
    EXPECT_NE(h.scene().find("GatePanel"), nullptr);
    // With the one step before it this is just under two seconds, and the next 0.2 seconds take it
    // past the end of the flight. The two checks therefore bracket the moment the camera rig comes
    // to rest at y 0.1, z 0.
    h.stepSeconds(1.9f);
    EXPECT_FALSE(store.bTimeCountStart);  // still flying
    h.stepSeconds(0.2f);
    hf::GameObject* rig = world("CameraRig");
    ASSERT_NE(rig, nullptr);
    EXPECT_NEAR(rig->transform().position().y, 0.1f, 1e-4f);
    EXPECT_NEAR(rig->transform().position().z, 0.0f, 1e-4f);
    EXPECT_EQ(plays("Audio/2"), 1);  // the pad's start sound
    EXPECT_FALSE(store.bTimeCountStart);
    runToClock();
    EXPECT_EQ(h.scene().find("GatePanel"), nullptr);  // the pad's board is gone
    const float angle = world("StartBlockPad")->transform().eulerAngles().x;
    EXPECT_GE(angle, 11.0f);
    EXPECT_LE(angle, 20.0f);
    // runToClock stops on the first frame in which the flag is seen, so at most a few frames may
    // have gone from the 45 seconds.
    EXPECT_NEAR(store.fLeftTime, 45, 0.05f);
}

// Counts sounds over the whole clock: no tick at the start, ten by the time it reaches zero, and
// still ten after the banner, so neither the banner nor the result adds one.
TEST_F(VersusMatch, LastTenSecondsTickThenTheBannerOpensTheResultWithTimeStopped) {
    loadMatch(1);
    runToClock();
    EXPECT_EQ(plays("Audio/12"), 0);
    int frames = 0;
    while (store.fLeftTime > 0) {
        h.step();
        ++frames;
    }
    EXPECT_EQ(plays("Audio/12"), 10);
    EXPECT_EQ(plays("Audio/9"), 1);
    EXPECT_TRUE(h.shown("TimeOutPanel"));
    // Counts frames from the one in which the clock reached zero until the result opens. The limit
    // of 200 ends the loop if the result never comes, and the count then fails the check.
    int banner = 0;
    while (!h.shown("ResultPanel_m") && banner < 200) {
        h.step();
        ++banner;
    }
    EXPECT_EQ(banner, 42);  // seven changes, each six frames' time
    EXPECT_FALSE(h.shown("TimeOutPanel"));
    // The panel is hidden by now, but its image keeps the last picture set, which shows where the
    // sequence of changes stopped.
    EXPECT_EQ(sprite("TimeOutPanel/TimeOutImg"), "UI/1_ingame/timeout_2");
    EXPECT_EQ(h.engine().time().timeScale, 0.0f);
    EXPECT_TRUE(store.bIsPopup);
    EXPECT_EQ(plays("Audio/12"), 10);
}

// The banner's seven changes come six frames' time apart, counted from when each was due rather
// than from the frame it showed in, so the whole banner lasts 42 frames at a steady frame rate.
class VersusBannerAtFrameRate : public VersusFixture, public ::testing::WithParamInterface<int> {};

// The spacing is in frames, not in seconds: at 60 frames a second a change comes each 0.1 s and
// the banner lasts 0.7 s, at 30 it is 0.2 s and 1.4 s. The engine is driven with an explicit frame
// length, because the fixture's own step does not take the rate under test.
TEST_P(VersusBannerAtFrameRate, TimeOutBannerLastsFortyTwoFrames) {
    const float frame = 1.0f / static_cast<float>(GetParam());
    loadMatch(1);
    runToClock();
    for (int i = 0; i < 100000 && store.fLeftTime > 0; ++i) h.engine().frame(frame);
    ASSERT_TRUE(h.shown("TimeOutPanel"));
    auto* banner = h.scene().findObjectOfType<game::TimeOutImg_m>(true);
    ASSERT_NE(banner, nullptr);
    std::vector<int> changedAt;
    for (int f = 1; f <= 200 && !h.shown("ResultPanel_m"); ++f) {
        // Comparing the counter before and after a single frame gives the exact frame of each
        // change. The loop ends once the result is shown, so the 42 in the expected list also
        // proves that the result did not open before the seventh change.
        const int before = banner->changeCount;
        h.engine().frame(frame);
        if (banner->changeCount != before) changedAt.push_back(f);
    }
    EXPECT_EQ(changedAt, (std::vector<int>{6, 12, 18, 24, 30, 36, 42}));
    EXPECT_TRUE(h.shown("ResultPanel_m"));
}

// Rates above and below 60, so that the due time of a change falls differently against the frame
// times.
INSTANTIATE_TEST_SUITE_P(SteadyFrameRates, VersusBannerAtFrameRate, ::testing::Values(60, 50, 30, 144));

// Approaches the limit from below: nine baskets of 3 make 27 points and the rim must stay at x 0
// for two seconds; the tenth makes 30 and it starts to move.
TEST_F(VersusMatch, RimSlidesOnceThePlayerHasThirtyPoints) {
    loadMatch(4);
    runToClock();
    hf::GameObject* goalObject = world("Goal");
    ASSERT_NE(goalObject, nullptr);
    for (int i = 0; i < 9; ++i) goal().AddScore(3);
    h.stepSeconds(2);
    EXPECT_FLOAT_EQ(goalObject->transform().position().x, 0.0f);  // 27 points: still
    goal().AddScore(3);
    h.step(30);
    const float x = goalObject->transform().position().x;
    // 30 frames are half a second, hence half a unit. The absolute value is taken because the
    // first direction is not part of the rule.
    EXPECT_NEAR(std::fabs(x), 0.5f, 0.05f);  // one unit a second
    float lo = 0, hi = 0;
    // Ten seconds at one unit a second cover two full sweeps, as going from -1.2 to 1.2 and back
    // is 4.8 units. Both ends are thus reached, and the tolerance of 0.03 leaves room for the
    // 0.017 units the rim moves in one frame.
    for (int i = 0; i < 600; ++i) {
        h.step();
        lo = std::min(lo, goalObject->transform().position().x);
        hi = std::max(hi, goalObject->transform().position().x);
    }
    EXPECT_NEAR(hi, 1.2f, 0.03f);
    EXPECT_NEAR(lo, -1.2f, 0.03f);
}

// The names lie on both sides of the limit: eight characters are cut to seven plus dots, seven are
// shown whole. The win rate is rounded down, 3 of 7 being 42.86 and shown as 42%. The levels mix a
// middle step with top ones, whose pictures end in max instead of a number.
TEST_F(VersusMatch, ScoreboardShowsBothPlayersAndCrossFadesOnABasket) {
    store.sMyName = "Christop";  // 8 characters
    store.sOppName = "Abcdefg";  // 7 characters
    store.sOppNation = "au";
    store.iOppMultiWinRate = 37;
    store.iOppBallUp = 2;
    store.iOppRimUp = 3;
    store.iOppBonusUp = 5;
    store.iMultiTotalCount = 7;
    store.iMultiPlayWinCount = 3;
    store.iStageOneMaxScore = 4;
    loadMatch(1);
    h.step();
    EXPECT_EQ(text(kBoard + "MySide/MyName"), "Christo...");
    EXPECT_EQ(text(kBoard + "MySide/MyWinRate"), "42%");
    EXPECT_EQ(text(kBoard + "OppSide/OppName"), "Abcdefg");
    EXPECT_EQ(text(kBoard + "OppSide/OppWinRate"), "37%");
    EXPECT_EQ(sprite(kBoard + "OppSide/OppNation"), "UI/etc/middle/au");
    EXPECT_EQ(sprite(kBoard + "OppSide/OppBallUpIcon"), "UI/3_shop/shop_up_ball_lv2");
    EXPECT_EQ(sprite(kBoard + "OppSide/OppSizeUpIcon"), "UI/3_shop/shop_up_size_max");
    EXPECT_EQ(sprite(kBoard + "OppSide/OppBonusUpIcon"), "UI/3_shop/shop_up_coin_max");
    EXPECT_EQ(text(kBoard + "OppSide/EnemyScoreView_m"), "000");

    // Drops what the opening sent, so that the next check sees the basket's message alone. That
    // message goes out inside AddScore, before a frame runs, while the score text is read after
    // one.
    link->clear();
    goal().AddScore(3);
    EXPECT_EQ(sent(), (std::vector<std::string>{"505|3|0"}));
    EXPECT_EQ(plays("Audio/cheer"), 1);  // the scoreboard's own sound on a 3-pointer
    h.step();
    EXPECT_EQ(text(kBoard + "MySide/MyScore"), "003");
    EXPECT_EQ(sprite(kBoard + "Center/CenterPointImg"), "UI/1_ingame/scoreboard_info_3point");
    h.stepSeconds(0.3f);  // the quarter-second fade has ended
    EXPECT_EQ(sprite(kBoard + "Center/CenterBasicImg"), "UI/1_ingame/scoreboard_info_3point");
    h.stepSeconds(0.3f);
    // About 0.6 s after the first basket. Its fade took 0.25 s and its hold would end at 0.75 s,
    // so an uncancelled return would strike 0.13 s into the new fade. Counted from this second
    // basket, the checks fall at 0.3 s (fade over), 0.7 s (still held) and 1.1 s (returned).
    goal().AddScore(2);  // during the hold: the return is cancelled and the fade restarts
    h.stepSeconds(0.3f);
    EXPECT_EQ(sprite(kBoard + "Center/CenterBasicImg"), "UI/1_ingame/scoreboard_info_2point");
    h.stepSeconds(0.4f);
    EXPECT_EQ(sprite(kBoard + "Center/CenterBasicImg"), "UI/1_ingame/scoreboard_info_2point");
    h.stepSeconds(0.4f);  // half a second after the last fade: back to the versus picture
    EXPECT_EQ(sprite(kBoard + "Center/CenterBasicImg"), "UI/7_multi/scoreboard_info_multi");
    // The score has reached 5, above the stored best of 4, so an update would show here.
    EXPECT_EQ(store.iStageOneMaxScore, 4);  // a versus match keeps the best score
}

// With the host's name empty, the scoreboard and the result screen must both fall back to the
// stored setting, not just one of them.
TEST_F(VersusMatch, PlayerNameFromTheSettingsWhenNoHostSentOne) {
    store.sMyName.clear();
    h.engine().settings().setString(game::VersusTable::kPlayerNameKey, "Robin");
    loadMatch(1);
    resultWith(3, 0);
    EXPECT_EQ(text(kBoard + "MySide/MyName"), "Robin");
    EXPECT_EQ(text(kResult + "MySide/Name"), "Robin");
}

// The two rims take their level from different fields, so they get different levels here: 2 for
// the player (scale 1.044, ring2) and 3 for the opponent (1.11, ring3). A mix-up of the two would
// fail. The player's ring keeps z at 1, so the widening is not uniform.
TEST_F(VersusMatch, RimLooksFollowBothRimLevels) {
    store.iRimSizeUP = 2;
    store.iOppRimUp = 3;
    loadMatch(3);
    h.step();
    hf::GameObject* ring = world("Rim");
    ASSERT_NE(ring, nullptr);
    EXPECT_NEAR(ring->transform().localScale().x, 1.044f, 1e-5f);
    EXPECT_NEAR(ring->transform().localScale().z, 1.0f, 1e-5f);
    EXPECT_EQ(world("RingMesh")->getComponent<hf::MeshRenderer>()->material.texture, "170923/ring2");
    hf::GameObject* opp = world("OppRim");
    ASSERT_NE(opp, nullptr);
    EXPECT_NEAR(opp->transform().localScale().x, 1.11f, 1e-5f);
    EXPECT_NEAR(opp->transform().localScale().y, 1.11f, 1e-5f);
    EXPECT_EQ(world("OppRingMesh")->getComponent<hf::MeshRenderer>()->material.texture, "170923/ring3");
    EXPECT_EQ(world("OppNet")->getComponent<hf::MeshRenderer>()->material.texture, "170923/ring3");
}

// Plays all 216 combinations: six kinds, event on or off, six bonus levels, three outcomes. The
// expected sums are worked out here from the stake, and the shown texts and the purse are both
// held against them.
TEST_F(VersusMatch, SettlementOfEveryStageKindBonusLevelAndOutcome) {
    const int percents[6] = {0, 5, 7, 10, 13, 15};
    for (int kind = 1; kind <= 6; ++kind)
        for (bool event : {false, true})
            for (int level = 0; level <= 5; ++level)
                for (int outcome : {1, 0, -1}) {
                    const int stake = game::VersusTable::Stake(kind);
                    store.iCoin = 50000000;
                    store.bIsEventTime = event;
                    store.iBonusCoinUP = level;
                    loadMatch(kind);
                    EXPECT_EQ(store.iCoin, 50000000 - stake);
                    // Turns the outcome into scores: 1 gives 10 to 4, 0 gives 10 to 10 and -1
                    // gives 4 to 10.
                    resultWith(outcome >= 0 ? 10 : 4, outcome > 0 ? 4 : 10);
                    // A win pays twice the stake, four times in event time, and the bonus is a
                    // percentage of that payout. Kind 1 at level 2 outside the event: stake 500,
                    // payout 1000, bonus 1000 / 100 * 7 = 70. The division comes first, in whole
                    // numbers, so the order matters for a payout that is not a multiple of 100.
                    const int payout = stake * (event ? 4 : 2), bonus = payout / 100 * percents[level];
                    const std::string what = std::to_string(kind) + (event ? " event " : " ") + std::to_string(level) +
                                             " " + std::to_string(outcome);
                    // A draw returns the plain stake, with neither the event's doubling nor a
                    // bonus; a loss returns nothing, the stake having been taken at the start.
                    const int expected = outcome > 0 ? payout + bonus : outcome == 0 ? stake : 0;
                    EXPECT_EQ(text(kResult + "Coins/GetCoinText"),
                              outcome > 0    ? game::hDataManager::MakeCommaNum(payout)
                              : outcome == 0 ? game::hDataManager::MakeCommaNum(stake)
                                             : "0")
                        << what;
                    // The bonus is written with a plus sign and without thousands separators,
                    // unlike the payout above it.
                    EXPECT_EQ(text(kResult + "Coins/getBonusText"), outcome > 0 ? "+" + std::to_string(bonus) : "+0")
                        << what;
                    // The coins are paid on leaving, not when the result opens, so the purse is
                    // checked after this press.
                    ASSERT_TRUE(h.click(kResult + "ExitBt")) << what;
                    EXPECT_EQ(store.iCoin, 50000000 - stake + expected) << what;
                    ASSERT_TRUE(inMenu());
                }
}

// The same rules with figures written out by hand, so that an error shared by the formula above
// and the game would still show. From 10,000 the stake leaves 9,500; a win adds 1,000, a draw 500,
// a loss nothing.
TEST_F(VersusMatch, SettlementFiguresOfTheTable) {
    struct Case {
        int kind, level;
        bool event;
        int mine, theirs;
        const char *coins, *bonus;
        int after;
    };
    for (Case c : {Case{1, 0, false, 9, 3, "1,000", "+0", 10500}, Case{1, 0, false, 3, 3, "500", "+0", 10000},
                   Case{1, 0, false, 3, 9, "0", "+0", 9500}}) {
        store.iCoin = 10000;
        store.iBonusCoinUP = c.level;
        store.bIsEventTime = c.event;
        loadMatch(c.kind);
        resultWith(c.mine, c.theirs);
        EXPECT_EQ(text(kResult + "Coins/GetCoinText"), c.coins);
        EXPECT_EQ(text(kResult + "Coins/getBonusText"), c.bonus);
        ASSERT_TRUE(h.click(kResult + "ExitBt"));
        EXPECT_EQ(store.iCoin, c.after);
    }
    // A bonus level outside 0 to 5 pays no bonus and leaves the bonus text as it was.
    store.iBonusCoinUP = 9;
    store.iCoin = 10000;
    loadMatch(2);
    resultWith(9, 3);
    EXPECT_EQ(text(kResult + "Coins/getBonusText"), "+0");
    ASSERT_TRUE(h.click(kResult + "ExitBt"));
    // The stake of kind 2 is 1,000: 10,000 - 1,000 + 2,000, with no bonus on top.
    EXPECT_EQ(store.iCoin, 11000);
}

// The total must rise once per match, however often its result is shown and whichever button
// leaves it. A loss comes first (0 of 1, 0%), then a win (1 of 2, 50%), and the winner's picture
// changes sides between them.
TEST_F(VersusMatch, ResultCountsTheMatchOnceAndShowsBothSides) {
    store.iMultiTotalCount = 0;
    store.iMultiPlayWinCount = 0;
    store.sOppName = "Longer Name";
    // A code without a flag of its own, which must fall back to the picture named none.
    store.sOppNation = "zz";
    store.iOppMultiWinRate = 41;
    loadMatch(1);
    resultWith(4, 6);
    EXPECT_EQ(store.iMultiTotalCount, 1);
    EXPECT_EQ(store.iMultiPlayWinCount, 0);
    EXPECT_EQ(saved("multiTotalCount"), "1");
    EXPECT_EQ(text(kResult + "MySide/WinRate"), "0%");
    EXPECT_EQ(text(kResult + "MySide/Score"), "4");
    EXPECT_EQ(text(kResult + "OppSide/Score"), "6");
    EXPECT_EQ(text(kResult + "OppSide/Name"), "Longer Name");
    EXPECT_EQ(text(kResult + "OppSide/WinRate"), "41%");
    EXPECT_EQ(sprite(kResult + "OppSide/Flag"), "UI/etc/middle/none");
    EXPECT_FALSE(h.shown(kResult + "OppSide/OppIcon"));  // the holder hides itself
    EXPECT_EQ(sprite(kResult + "MySide/ScoreWin"), "UI/2_result/result_multi_score");
    EXPECT_EQ(sprite(kResult + "OppSide/ScoreWin"), "UI/2_result/result_multi_win");
    manager()->ResultSet();  // shown again: not counted again
    h.step();
    EXPECT_EQ(store.iMultiTotalCount, 1);
    ASSERT_TRUE(h.click(kResult + "FindBt"));
    h.step();
    EXPECT_EQ(store.iMultiTotalCount, 1);
    ASSERT_TRUE(h.click("SafeArea/Tabs/MultiTabBt"));
    h.step();
    EXPECT_EQ(text("SafeArea/MultiWindow/Profile/MainWinRate"), "0%");

    loadMatch(1);
    resultWith(8, 6);
    EXPECT_EQ(store.iMultiTotalCount, 2);
    EXPECT_EQ(store.iMultiPlayWinCount, 1);
    EXPECT_EQ(text(kResult + "MySide/WinRate"), "50%");
    EXPECT_EQ(sprite(kResult + "MySide/ScoreWin"), "UI/2_result/result_multi_win");
    EXPECT_EQ(sprite(kResult + "OppSide/ScoreWin"), "UI/2_result/result_multi_score");
}

// There is nobody to ask for a rematch after a computer match. The new search must also undo what
// the result screen set, the stopped time and the popup flag, or the menu would open frozen.
TEST_F(VersusMatch, ComputerMatchOffersOnlyTheNewSearch) {
    loadMatch(1, true);
    resultWith(8, 6);
    EXPECT_TRUE(h.shown(kResult + "FindBt"));
    EXPECT_FALSE(h.shown(kResult + "RetryBt"));
    link->clear();
    ASSERT_TRUE(h.click(kResult + "FindBt"));
    EXPECT_EQ(sent().front(), "506|0|0");
    EXPECT_EQ(h.engine().time().timeScale, 1.0f);
    EXPECT_FALSE(store.bIsPopup);
    h.step();
    EXPECT_TRUE(inMenu());
    // The menu's opening runs the stage button again (a computer search: fewer than four played).
    EXPECT_FALSE(store.bMultiReStart);
    EXPECT_EQ(store.iStageKind, 1);
}

// Tests both sides of the limit: after a loss the purse holds 4,999 or exactly 5,000 against a
// next stake of 5,000. Being one coin short swaps the rematch button for the search, and message
// 506 goes out when the result opens, without a press.
TEST_F(VersusMatch, LosingWithoutTheStakeLeavesOnlyTheNewSearch) {
    for (int coins : {4999, 5000}) {
        store.iCoin = 5000 + coins;  // the stake of kind 3 is taken first
        loadMatch(3, false);
        link->clear();
        resultWith(2, 9);
        EXPECT_EQ(h.shown(kResult + "RetryBt"), coins >= 5000) << coins;
        EXPECT_EQ(h.shown(kResult + "FindBt"), coins < 5000) << coins;
        EXPECT_EQ(wasSent("506|0|0"), coins < 5000) << coins;
        // A press that still reaches the rematch does nothing without the coins.
        const int clicks = plays("Audio/1");
        // Called directly because the button is hidden in the first case. The click sound and the
        // request flag show whether the call was carried out.
        manager()->ResultRetryBt();
        EXPECT_EQ(store.bSendReMatch, coins >= 5000);
        EXPECT_EQ(plays("Audio/1"), clicks + (coins >= 5000 ? 1 : 0));
        ASSERT_TRUE(h.click(kResult + "ExitBt"));
    }
}

// The clock is really run down here, unlike with resultWith, so the later check for 45 proves that
// the rematch refills it. The scores are written again before each frame to hold the result at 6
// to 4.
TEST_F(VersusMatch, PlayerAsksForTheRematchFirst) {
    store.iCoin = 10000;
    loadMatch(1, false);
    runToClock();
    while (!h.shown("ResultPanel_m")) {
        goal().Score = 6;
        store.iEnemyScore = 4;
        h.step();
    }
    EXPECT_EQ(store.iCoin, 9500);
    link->clear();
    ASSERT_TRUE(h.click(kResult + "RetryBt"));
    EXPECT_EQ(sent(), (std::vector<std::string>{"508|0|0"}));
    ASSERT_TRUE(h.click(kResult + "RetryBt"));  // a second press while waiting does nothing
    EXPECT_EQ(sent().size(), 1u);
    // Asking moves no coins; the win and the new stake are booked together when the opponent's
    // answer arrives.
    EXPECT_EQ(store.iCoin, 9500);
    hostBridge("RecvMultiRematch");
    EXPECT_EQ(store.iCoin, 9500 + 1000 - 500);  // settled once, the new stake taken once
    hostBridge("RecvMultiRematch");             // a repeated answer before the scene changes
    h.step();
    hostBridge("RecvMultiRematch");  // and one arriving in the new scene
    h.step();
    EXPECT_EQ(store.iCoin, 10000);
    EXPECT_TRUE(inMatch());
    EXPECT_FALSE(h.shown("ResultPanel_m"));
    EXPECT_FLOAT_EQ(store.fLeftTime, 45);  // the rematch has a full clock
    EXPECT_EQ(h.engine().time().timeScale, 1.0f);
    EXPECT_FALSE(store.bSendReMatch);
    EXPECT_FALSE(store.bRecvReMatch);
}

// The reverse order: the opponent's request alone moves no coins and only marks the retry button,
// and the player's press is then the acceptance that settles and restarts at once.
TEST_F(VersusMatch, OpponentAsksForTheRematchFirst) {
    store.iCoin = 10000;
    loadMatch(1, false);
    resultWith(5, 5);
    hostBridge("RecvMultiRematch");
    // The result had stopped game time; the request sets it running again, and the button's pulse
    // follows below.
    EXPECT_EQ(h.engine().time().timeScale, 1.0f);
    EXPECT_TRUE(store.bRecvReMatch);
    hf::GameObject* retry = object(kResult + "RetryBt");
    ASSERT_NE(retry, nullptr);
    bool pulsed = false;
    // The pulse changes the scale over time, so a single frame could miss it; reaching 1.1 once
    // within 30 frames is enough.
    for (int i = 0; i < 30; ++i) {
        h.step();
        pulsed = pulsed || std::fabs(retry->transform().localScale().x - 1.1f) < 1e-5f;
    }
    EXPECT_TRUE(pulsed);
    EXPECT_EQ(store.iCoin, 9500);
    link->clear();
    // The rematch and, in the same frame, the exit button: the screen has ended, the exit
    // does nothing.
    hf::UiEventSystem& ui = hf::UiEventSystem::getInstance(h.scene());
    ASSERT_TRUE(ui.clickPath("Canvas/" + kResult + "RetryBt"));
    EXPECT_EQ(sent(), (std::vector<std::string>{"508|0|0"}));
    EXPECT_EQ(store.iCoin, 9500 + 500 - 500);  // draw refunded, the new stake taken
    ASSERT_TRUE(ui.clickPath("Canvas/" + kResult + "ExitBt"));
    // Leaving would have sent a 506 of its own, so an unchanged count shows the exit was ignored.
    EXPECT_EQ(sent().size(), 1u);
    h.step(2);
    EXPECT_TRUE(inMatch());
    EXPECT_EQ(store.iCoin, 9500);
    EXPECT_FLOAT_EQ(store.fLeftTime, 45);
}

// The exit has already settled the win, 10,000 - 500 + 1,000. An answer that arrives in the menu
// must neither take another stake nor load a match, though the player had asked for one.
TEST_F(VersusMatch, LateRematchAnswerAfterLeavingStartsNothing) {
    store.iCoin = 10000;
    loadMatch(1, false);
    resultWith(5, 3);
    ASSERT_TRUE(h.click(kResult + "RetryBt"));
    ASSERT_TRUE(h.click(kResult + "ExitBt"));
    EXPECT_EQ(store.iCoin, 10500);
    hostBridge("RecvMultiRematch");
    h.step(3);
    EXPECT_TRUE(inMenu());
    EXPECT_EQ(store.iCoin, 10500);
}

// The opponent's 8 points must survive the change of hands: the computer adds to them and does not
// start from zero. Nothing is scored in the first 2.9 seconds after the exit, and the ten seconds
// after that must bring points.
TEST_F(VersusMatch, OpponentLeavingMidMatchHandsTheScoreToTheComputer) {
    store.iMultiTotalCount = 10;
    loadMatch(6, false);
    runToClock();
    hostBridge("NativeOppUpgrade", "1|1|1|50");
    host("EnemyScoreView_m", "NativeAddScore", "5");
    host("EnemyScoreView_m", "NativeAddScore", "3");
    EXPECT_EQ(store.iEnemyScore, 8);
    h.stepSeconds(5);
    EXPECT_EQ(store.iEnemyScore, 8);  // a human opponent scores only through the host
    hostBridge("NativeOppExit");
    EXPECT_TRUE(store.bIsAI);
    EXPECT_TRUE(manager()->_isOppExit);
    h.stepSeconds(2.9f);
    EXPECT_EQ(store.iEnemyScore, 8);
    h.stepSeconds(10);
    EXPECT_GT(store.iEnemyScore, 8);  // the computer carries on from the opponent's score
    hostBridge("NativeOppExit");      // already the computer's: nothing more
    EXPECT_EQ(enemy()->checks() > 0, true);
    runToResult();
    EXPECT_TRUE(h.shown(kResult + "FindBt"));
    EXPECT_FALSE(h.shown(kResult + "RetryBt"));
}

// The player's own request is still open when the opponent goes. Both rematch flags must be
// cleared along with the button, so that no half of an agreement is left over.
TEST_F(VersusMatch, OpponentLeavingAtTheResultReplacesTheRematchButton) {
    loadMatch(2, false);
    resultWith(6, 4);
    EXPECT_TRUE(h.shown(kResult + "RetryBt"));
    ASSERT_TRUE(h.click(kResult + "RetryBt"));
    EXPECT_TRUE(store.bSendReMatch);
    hostBridge("NativeOppExit");
    h.step();
    EXPECT_FALSE(h.shown(kResult + "RetryBt"));
    EXPECT_TRUE(h.shown(kResult + "FindBt"));
    EXPECT_FALSE(store.bSendReMatch);
    EXPECT_FALSE(store.bRecvReMatch);
}

TEST_F(VersusMatch, ComputerNeverScoresAfterTimeOut) {
    store.iMultiTotalCount = 10;
    loadMatch(6, true);
    runToClock();
    while (store.fLeftTime > 0) h.step();
    // Read in the frame in which the clock reaches zero, then compared after the banner and five
    // further seconds. The check for more than zero keeps the test from passing with a computer
    // that never scored at all.
    const int atTimeOut = store.iEnemyScore;
    EXPECT_GT(atTimeOut, 0);
    runToResult();
    h.stepSeconds(5);
    EXPECT_EQ(store.iEnemyScore, atTimeOut);
}

// Kind 0 has no stake, so taking it succeeds without changing the purse, and even a 9 to 1 win
// pays 0. The court and its balls are built all the same.
TEST_F(VersusMatch, OtherStageKindBuildsCourtFiveAndSettlesNothing) {
    store.iCoin = 1000;
    loadMatch(0);
    EXPECT_EQ(store.iCoin, 1000);
    h.step();
    EXPECT_NE(world("Ball_1"), nullptr);
    resultWith(9, 1);
    EXPECT_EQ(text(kResult + "Coins/GetCoinText"), "0");
    ASSERT_TRUE(h.click(kResult + "ExitBt"));
    EXPECT_EQ(store.iCoin, 1000);
}

// Kinds 0 and 7 lie just outside the range of 1 to 6 on either side, and both must fall back to
// court 5.
TEST_F(VersusMatch, EachStageKindBuildsItsOwnCourt) {
    // The opponent's backboard carries the court's own board picture; other kinds play court 5.
    const std::pair<int, int> kindToCourt[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {0, 5}, {7, 5}};
    for (auto [kind, court] : kindToCourt) {
        SCOPED_TRACE("stage kind " + std::to_string(kind));
        loadMatch(kind);
        h.step();
        hf::GameObject* board = world("OppBackBoard");
        ASSERT_NE(board, nullptr);
        auto* mesh = board->getComponent<hf::MeshRenderer>();
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->material.texture, "Courts/board" + std::to_string(court));
        EXPECT_FALSE(h.scene().findObjectsOfType<game::BallScript>(true).empty());
        resultWith(0, 0);  // back to the menu, so the next match takes its own stake
        ASSERT_TRUE(h.click(kResult + "ExitBt"));
    }
}

}  // namespace versus_test
