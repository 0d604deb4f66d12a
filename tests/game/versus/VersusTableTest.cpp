// The versus figures: stakes, prize texts, payouts and bonus shares by stage kind and event, the
// single-precision win rate, name shortening and the flag picture of a country code.

#include <gtest/gtest.h>

#include "engine/platform/Settings.h"
#include "game/state/hDataManager.h"
#include "game/versus/VersusTable.h"
#include "support/GameHarness.h"

using game::VersusTable;

TEST(VersusTable, StakeAndPrizeTextByStageKind) {
    struct Row {
        int kind, stake;
        const char *prize, *eventPrize;
    };
    // In each row the prize is twice the stake, or four times with an event: kind 1 stakes 500 and
    // promises 1,000 or 2,000. The texts group their digits with commas.
    for (Row r : {Row{1, 500, "1,000", "2,000"}, Row{2, 1000, "2,000", "4,000"}, Row{3, 5000, "10,000", "20,000"},
                  Row{4, 50000, "100,000", "200,000"}, Row{5, 500000, "1,000,000", "2,000,000"},
                  Row{6, 5000000, "10,000,000", "20,000,000"}}) {
        EXPECT_EQ(VersusTable::Stake(r.kind), r.stake) << r.kind;
        EXPECT_EQ(VersusTable::PrizeText(r.kind, false), r.prize) << r.kind;
        EXPECT_EQ(VersusTable::PrizeText(r.kind, true), r.eventPrize) << r.kind;
    }
    // Kinds outside 1 to 6 cost nothing, pay nothing and have no prize text; they are not clamped
    // to the nearest kind.
    for (int kind : {0, 7, -1}) {
        EXPECT_EQ(VersusTable::Stake(kind), 0);
        EXPECT_EQ(VersusTable::PrizeText(kind, false), "");
        EXPECT_EQ(VersusTable::WinPayout(kind, true), 0);
    }
}

TEST(VersusTable, WinPayoutAndBonusForEveryLevel) {
    const int percents[6] = {0, 5, 7, 10, 13, 15};
    for (int kind = 1; kind <= 6; ++kind) {
        for (bool event : {false, true}) {
            const int payout = VersusTable::Stake(kind) * (event ? 4 : 2);
            EXPECT_EQ(VersusTable::WinPayout(kind, event), payout);
            for (int level = 0; level <= 5; ++level)
                EXPECT_EQ(VersusTable::WinBonus(kind, event, level), payout / 100 * percents[level])
                    << kind << " " << event << " " << level;
            // Levels outside 0 to 5 pay no bonus. BonusPercent answers -1 for level 6 (below),
            // which must not be multiplied in as it is: 1,000 / 100 * -1 would cost the winner 10
            // coins.
            EXPECT_EQ(VersusTable::WinBonus(kind, event, 6), 0);
            EXPECT_EQ(VersusTable::WinBonus(kind, event, -1), 0);
        }
    }
    // Figures of the settlement table.
    EXPECT_EQ(VersusTable::WinBonus(1, false, 1), 50);
    EXPECT_EQ(VersusTable::WinBonus(6, true, 5), 3000000);
    EXPECT_EQ(VersusTable::WinBonus(6, false, 1), 500000);
    EXPECT_EQ(VersusTable::BonusPercent(6), -1);
}

TEST(VersusTable, WinRateIsTruncatedInSinglePrecision) {
    // As a float 53 / 100 lies just under 0.53, so times 100 it is about 52.999996 and truncation
    // gives 52; rounding would give 53. No matches at all gives 0 instead of a division by zero.
    EXPECT_EQ(VersusTable::WinRate(53, 100), 52);
    EXPECT_EQ(VersusTable::WinRate(3, 7), 42);
    EXPECT_EQ(VersusTable::WinRate(0, 0), 0);
    EXPECT_EQ(VersusTable::WinRate(1, 1), 100);
    EXPECT_EQ(VersusTable::WinRate(0, 1), 0);
}

TEST(VersusTable, ShortNamesKeepWholeCharacters) {
    // The limit counts the name's own characters and the dots come on top: "Sophiaa" has 7, keeps
    // 6 and ends up 9 long. A name exactly at the limit is left alone.
    EXPECT_EQ(VersusTable::ShortName("Sophia", 6), "Sophia");
    EXPECT_EQ(VersusTable::ShortName("Sophiaa", 6), "Sophia...");
    EXPECT_EQ(VersusTable::ShortName("Abcdefg", 7), "Abcdefg");
    EXPECT_EQ(VersusTable::ShortName("Abcdefgh", 7), "Abcdefg...");
    EXPECT_EQ(VersusTable::ShortName("", 7), "");
    // Seven two-byte letters stay whole; eight lose the eighth, never half of one.
    EXPECT_EQ(VersusTable::ShortName("ÄÖÜäöüß", 7), "ÄÖÜäöüß");
    EXPECT_EQ(VersusTable::ShortName("ÄÖÜäöüßé", 7), "ÄÖÜäöüß...");
}

TEST(VersusTable, FlagPictureOfACountryCode) {
    testing_support::GameHarness h;
    struct Case {
        const char *nation, *picture;
    };
    // Capitals are lowered before the lookup. "zz" has the shape of a country code and still gives
    // the "none" picture, and so does a code with slashes or a blank, so the name never leads out
    // of the flag folder.
    for (Case c : {Case{"us", "UI/etc/middle/us"}, Case{"gb", "UI/etc/middle/gb"}, Case{"none", "UI/etc/middle/none"},
                   Case{"", "UI/etc/middle/none"}, Case{"CN", "UI/etc/middle/cn"}, Case{"fi", "UI/etc/middle/fi"},
                   Case{"zz", "UI/etc/middle/none"}, Case{"../../kit/panel", "UI/etc/middle/none"},
                   Case{"u s", "UI/etc/middle/none"}}) {
        EXPECT_EQ(VersusTable::FlagPicture(h.engine(), c.nation), c.picture) << c.nation;
    }
}

TEST(VersusTable, PlayerNameFallsBackToTheSettings) {
    testing_support::GameHarness h;
    game::hDataManager& store = game::hDataManager::getInstance(h.scene());
    store.sMyName.clear();
    EXPECT_EQ(VersusTable::MyName(h.engine(), store), "Player");
    h.engine().settings().setString(VersusTable::kPlayerNameKey, "Dana");
    EXPECT_EQ(VersusTable::MyName(h.engine(), store), "Dana");
    // An empty setting counts as no setting, so the name drops through to "Player". The host's
    // name comes before both, and is returned here at full length.
    h.engine().settings().setString(VersusTable::kPlayerNameKey, "");
    EXPECT_EQ(VersusTable::MyName(h.engine(), store), "Player");
    store.sMyName = "Host Name";
    EXPECT_EQ(VersusTable::MyName(h.engine(), store), "Host Name");
}
