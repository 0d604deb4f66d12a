// The daily reward: offered once per local calendar day, paying the seven-day cycle, with its
// stamps appearing up to today's.

#include <climits>

#include "MenuFixture.h"

namespace menu_test {

// Checks when the daily reward is offered, what it pays and how its stamps appear. The menu
// compares the stored recent date with the clock when it opens, and shows the popup if they
// differ. The OK button then pays for the day held in iEveryDay, moves that index on and stores
// today's date, which closes the offer until the date changes. Tests therefore set the index and
// the recent date before open(). The helpers here set up a reward last taken yesterday and read
// the size and visibility of a day's stamp.
class DailyReward : public MenuFixture {
protected:
    DailyReward() { store.iMaxCoin = 1000000000; }
    void yesterdayCollected() {
        // Going back 86400 seconds through the clock's own date arithmetic also moves the month
        // and year when today is the first.
        const hf::LocalTime yesterday = h.clock().now().plusSeconds(-86400);
        store.iRecentDay = yesterday.day;
        store.iRecentMonth = yesterday.month;
        store.iRecentYear = yesterday.year;
    }
    hf::Vec3 stampScale(int day) {
        return object("EveryDayPopup/Box/Day" + std::to_string(day) + "/Stamp")->transform().localScale();
    }
    bool stampShown(int day) { return h.shown("EveryDayPopup/Box/Day" + std::to_string(day) + "/Stamp"); }
};

struct DayCase {
    int day;
    int coins;
    int diamonds;
    // The value of iEveryDay after the reward is taken, which is also what must be saved.
    int next;
};

class DailyRewardDays : public DailyReward, public ::testing::WithParamInterface<DayCase> {};

// Day 3 pays 100 diamonds, so 10 becomes 110 and the coins stay at 1000; day 7 pays 300 and wraps
// to day 1. Day 9 lies outside the cycle: it pays nothing and moves on to 10 without wrapping.
TEST_P(DailyRewardDays, PayTheDayAndAdvanceTheCycle) {
    const DayCase& c = GetParam();
    store.iEveryDay = c.day;
    store.iCoin = 1000;
    store.iDiamond = 10;
    yesterdayCollected();
    open();
    ASSERT_TRUE(h.shown("EveryDayPopup"));
    ASSERT_TRUE(h.click("EveryDayPopup/Box/OkBt"));
    EXPECT_FALSE(h.shown("EveryDayPopup"));
    EXPECT_EQ(store.iCoin, 1000 + c.coins);
    EXPECT_EQ(store.iDiamond, 10 + c.diamonds);
    EXPECT_EQ(store.iEveryDay, c.next);
    const hf::LocalTime today = h.clock().now();
    EXPECT_EQ(store.iRecentDay, today.day);
    // Taking the reward saves at once, the date along with the coins, so a restart cannot offer
    // the same day again.
    EXPECT_EQ(saved("EveryDay"), std::to_string(c.next));
    EXPECT_EQ(saved("RecentDay"), std::to_string(today.day));
    EXPECT_EQ(saved("Coin"), std::to_string(1000 + c.coins));
}

INSTANTIATE_TEST_SUITE_P(Cycle, DailyRewardDays,
                         ::testing::Values(DayCase{1, 500, 0, 2}, DayCase{2, 700, 0, 3}, DayCase{3, 0, 100, 4},
                                           DayCase{4, 800, 0, 5}, DayCase{5, 1000, 0, 6}, DayCase{6, 2000, 0, 7},
                                           DayCase{7, 0, 300, 1}, DayCase{9, 0, 0, 10}));

TEST_F(DailyReward, IsOfferedOncePerCalendarDay) {
    yesterdayCollected();
    open();
    ASSERT_TRUE(h.shown("EveryDayPopup"));
    h.click("EveryDayPopup/Box/OkBt");
    open();
    EXPECT_FALSE(h.shown("EveryDayPopup"));

    // The offer depends on the calendar date, not on 24 hours having passed: at 23:59:59 it is
    // still closed, and one second later it is open.
    h.clock().set({2026, 6, 15, 23, 59, 59});
    open();
    EXPECT_FALSE(h.shown("EveryDayPopup"));
    h.clock().advance(1);  // midnight
    open();
    EXPECT_TRUE(h.shown("EveryDayPopup"));
}

TEST_F(DailyReward, ADifferentMonthOrYearWithTheSameDayCounts) {
    const hf::LocalTime today = h.clock().now();
    store.iRecentMonth = today.month - 1;
    open();
    EXPECT_TRUE(h.shown("EveryDayPopup"));
    // The popup was not confirmed above, so today's date has not been stored. Putting the month
    // right leaves the year as the difference under test.
    store.iRecentMonth = today.month;
    store.iRecentYear = today.year - 1;
    open();
    EXPECT_TRUE(h.shown("EveryDayPopup"));
}

TEST_F(DailyReward, StampsAppearUpToTodaysAndSettleAtTheirSize) {
    store.iEveryDay = 3;
    yesterdayCollected();
    open();
    EXPECT_TRUE(stampShown(1));
    EXPECT_FALSE(stampShown(2));
    // Stamps 1 to 3 are enlarged to 2 as soon as the popup opens, ready to shrink onto the card.
    // Stamp 4 is beyond today and keeps its size of 1.
    EXPECT_FLOAT_EQ(stampScale(1).x, 2.0f);
    EXPECT_FLOAT_EQ(stampScale(3).x, 2.0f);
    EXPECT_FLOAT_EQ(stampScale(4).x, 1.0f);
    h.stepSeconds(0.4f);
    EXPECT_FLOAT_EQ(stampScale(1).x, 2.0f);  // still waiting for the animation to start
    h.stepSeconds(2.0f);
    for (int day = 1; day <= 3; ++day) {
        EXPECT_TRUE(stampShown(day)) << day;
        EXPECT_FLOAT_EQ(stampScale(day).x, 1.0f) << day;
    }
    for (int day = 4; day <= 7; ++day) EXPECT_FALSE(stampShown(day)) << day;
    auto* today = object("EveryDayPopup/Box/Day3/Stamp")->getComponent<hf::Image>();
    // Today's stamp is tinted to stand out, while those of earlier days stay white.
    EXPECT_NE(today->color, hf::Color::white());
    EXPECT_EQ(object("EveryDayPopup/Box/Day2/Stamp")->getComponent<hf::Image>()->color, hf::Color::white());
}

TEST_F(DailyReward, DaySevenShowsEveryStamp) {
    store.iEveryDay = 7;
    yesterdayCollected();
    open();
    // Seven stamps need longer to appear than three, hence 4 seconds here.
    h.stepSeconds(4.0f);
    for (int day = 1; day <= 7; ++day) {
        EXPECT_TRUE(stampShown(day)) << day;
        EXPECT_FLOAT_EQ(stampScale(day).y, 1.0f) << day;
    }
}

// Day indexes at the 32-bit limits, from the file or the cloud record: the popup opens and animates
// and the OK button pays nothing, with every sum guarded.
TEST_F(DailyReward, DayIndexAtThe32BitLimitsOpensAndClosesSafely) {
    struct Case {
        const char* name;
        int day;
        bool fromCloud;
        // The index moves up by one from INT_MIN but stays put at INT_MAX, where adding one would
        // overflow a signed int, which is undefined behaviour.
        int next;
    };
    const Case cases[] = {{"lowest from the file", INT_MIN, false, INT_MIN + 1},
                          {"highest from the file", INT_MAX, false, INT_MAX},
                          {"lowest from the cloud record", INT_MIN, true, INT_MIN + 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fromCloud) {
            std::string record;
            // Builds a record of 33 numbers joined by bars. Position 15 carries the day index,
            // position 32 the store's present save count, and the others are 0.
            for (int i = 0; i < 33; ++i) {
                const int value = i == 15 ? c.day : i == 32 ? store.saveCount() : 0;
                record += (i ? "|" : "") + std::to_string(value);
            }
            store.NativeLoadData(record);
        } else {
            store.iEveryDay = c.day;
        }
        // Makes sure the extreme index really arrived; if the record had not been taken over, the
        // rest would test some other day.
        ASSERT_EQ(store.iEveryDay, c.day);
        // Coins and the recent date are set after the load, so the zeros in the record cannot
        // replace them.
        store.iCoin = 1000;
        yesterdayCollected();
        open();
        ASSERT_TRUE(h.shown("EveryDayPopup"));
        // Lets the stamp animation run with the extreme index too, as it works out from that index
        // which stamps to show.
        h.stepSeconds(4.0f);
        ASSERT_TRUE(h.click("EveryDayPopup/Box/OkBt"));
        EXPECT_EQ(store.iCoin, 1000);
        EXPECT_EQ(store.iEveryDay, c.next);
    }
}

}  // namespace menu_test
