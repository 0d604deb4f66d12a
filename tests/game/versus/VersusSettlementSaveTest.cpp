// Settling a versus match saves at once: whichever way the result screen ends (leave, new search,
// a rematch either side asked for first), the save file holds the payout together with the stake,
// so quitting or a crash right after the result loses no coins.

#include "VersusFixture.h"

namespace versus_test {

namespace {
const std::string kResult = "ResultPanel_m/Box/";
}

enum Way { Leave, NewSearch, OpponentAskedFirst, PlayerAskedFirst };

class VersusSettlementSave : public VersusFixture, public ::testing::WithParamInterface<Way> {
protected:
    int savedCoins() { return std::stoi(saved("Coin")); }
};

TEST_P(VersusSettlementSave, TheSaveFileHoldsThePayoutWithTheStake) {
    store.iCoin = 10000;
    store.SaveData();
    // A human match on court 1 that the player wins 2:0, run to its result screen.
    loadMatch(1, false);
    runToClock();
    goal().AddScore(2);
    store.fLeftTime = 0.3f;
    runToResult();
    ASSERT_EQ(store.iCoin, 9500);
    ASSERT_EQ(savedCoins(), 9500);  // the stake was saved when it was taken

    switch (GetParam()) {
        case Leave: ASSERT_TRUE(click(kResult + "ExitBt")); break;
        case NewSearch: manager()->ResultFindBt(); break;  // shown for a computer match or a leaver
        case OpponentAskedFirst:
            hostBridge("RecvMultiRematch");
            h.step();
            ASSERT_TRUE(click(kResult + "RetryBt"));
            break;
        case PlayerAskedFirst:
            ASSERT_TRUE(click(kResult + "RetryBt"));
            hostBridge("RecvMultiRematch");
            break;
    }
    h.step();
    const bool rematch = GetParam() == OpponentAskedFirst || GetParam() == PlayerAskedFirst;
    const int expected = 9500 + 1000 - (rematch ? 500 : 0);  // the payout; a rematch takes a new stake
    EXPECT_EQ(store.iCoin, expected);
    EXPECT_EQ(savedCoins(), expected);
    EXPECT_EQ(inMatch(), rematch);
}

INSTANTIATE_TEST_SUITE_P(EveryWayOut, VersusSettlementSave,
                         ::testing::Values(Leave, NewSearch, OpponentAskedFirst, PlayerAskedFirst));

}  // namespace versus_test
