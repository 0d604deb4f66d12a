// The timed gift (1000 coins every ten minutes, with its countdown, opening animation and
// confirmation) and the double-coin event badge and label.

#include "MenuFixture.h"
#include "game/menu/GiftSpineAnim.h"

namespace menu_test {

namespace {
// Checks the timed gift and the double-coin event, both driven by the harness clock. A gift goes
// from its button through the opening animation to a popup whose OK button pays, saves and starts
// the ten-minute countdown. The event runs until an end time kept in the store, and its badge
// follows the clock frame by frame. Since the clock can be set directly, tests jump to the moment
// of interest and step one frame to let the menu notice. Stepping is also what moves the
// animations and the delayed payment forward.
const std::string kGift = "SafeArea/BottomBar/Gift/";
const std::string kBadge = "SafeArea/MultiWindow/EventDoubleImg";
}  // namespace

class GiftAndEvent : public MenuFixture {
protected:
    GiftAndEvent() { store.iMaxCoin = 1000000000; }
    // Takes one gift from start to finish. A failed ASSERT leaves this helper but not the calling
    // test, whose own checks then still run.
    void collectGiftAt(hf::LocalTime when) {
        h.clock().set(when);
        store.bIsGiftTime = true;
        open();
        ASSERT_TRUE(h.shown(kGift + "GiftRecvBt"));
        ASSERT_TRUE(h.click(kGift + "GiftRecvBt"));
        ASSERT_TRUE(h.shown("GiftRewardPanel/GiftOpenAnim"));
        h.stepSeconds(2.0f);  // the opening animation plays out
        ASSERT_TRUE(h.shown("GiftRewardPanel/GiftRewardPopup"));
        ASSERT_FALSE(h.shown("GiftRewardPanel/GiftOpenAnim"));
        // Puts the clock back before confirming, so time spent on the animation cannot shift the
        // start of the countdown.
        h.clock().set(when);
        ASSERT_TRUE(h.click("GiftRewardPanel/GiftRewardPopup/OkBt"));
        // The payment comes 0.4 seconds after the tap, so half a second is enough to see it
        // through.
        h.stepSeconds(0.5f);
    }
    void eventEndsAt(hf::LocalTime end) {
        // The end time is kept as six separate numbers, so all of them have to be set together or
        // an old part would remain.
        store.iEventEnd_Year = end.year;
        store.iEventEnd_Month = end.month;
        store.iEventEnd_Day = end.day;
        store.iEventEnd_hour = end.hour;
        store.iEventEnd_min = end.minute;
        store.iEventEnd_sec = end.second;
    }
};

TEST_F(GiftAndEvent, CountdownRunsTenMinutesAfterCollecting) {
    store.iCoin = 0;
    collectGiftAt({2026, 6, 15, 10, 0, 0});
    EXPECT_EQ(store.iCoin, 1000);
    EXPECT_EQ(saved("Coin"), "1000");
    EXPECT_EQ(saved("GiftRecvHour"), "10");
    EXPECT_FALSE(store.bIsGiftTime);
    EXPECT_FALSE(h.shown("GiftRewardPanel"));
    EXPECT_FALSE(h.shown(kGift + "GiftRecvBt"));
    EXPECT_TRUE(h.shown(kGift + "GiftTimeFrame"));
    h.step();
    EXPECT_EQ(text(kGift + "GiftTimeFrame/GiftTime"), "10:00");

    h.clock().set({2026, 6, 15, 10, 5, 0});
    h.step();
    EXPECT_EQ(text(kGift + "GiftTimeFrame/GiftTime"), "05:00");
    h.clock().set({2026, 6, 15, 10, 9, 55});
    h.step();
    EXPECT_EQ(text(kGift + "GiftTimeFrame/GiftTime"), "00:05");
    EXPECT_FALSE(store.bIsGiftTime);

    // Exactly ten minutes after 10:00:00 the wait is over; the last second does not have to pass
    // first. The button and the countdown change places in the same frame.
    h.clock().set({2026, 6, 15, 10, 10, 0});
    h.step();
    EXPECT_TRUE(store.bIsGiftTime);
    EXPECT_TRUE(h.shown(kGift + "GiftRecvBt"));
    EXPECT_FALSE(h.shown(kGift + "GiftTimeFrame"));
    EXPECT_EQ(store.iGiftTime_min, 10);
}

TEST_F(GiftAndEvent, CollectedAtTheEndOfAMonthIsReadyNextDay) {
    collectGiftAt({2026, 6, 30, 23, 58, 0});
    // Five minutes have passed, but the date has moved into the next month, and that alone makes
    // the gift ready.
    h.clock().set({2026, 7, 1, 0, 3, 0});
    h.step();
    EXPECT_TRUE(store.bIsGiftTime);
}

TEST_F(GiftAndEvent, OpeningAnimationResetsForTheNextGift) {
    store.bIsGiftTime = true;
    open();
    h.click(kGift + "GiftRecvBt");
    auto* anim = object("GiftRewardPanel/GiftOpenAnim")->getComponent<game::GiftSpineAnim>();
    h.stepSeconds(0.5f);
    EXPECT_GT(anim->playTime(), 0.0f);
    // After 1.5 seconds in all the animation has ended and gone back to time 0 and its first pose,
    // so the next gift does not begin on the last picture.
    h.stepSeconds(1.0f);
    EXPECT_FLOAT_EQ(anim->playTime(), 0.0f);
    EXPECT_FLOAT_EQ(anim->transform().localScale().x, 0.2f);  // the first pose
}

TEST_F(GiftAndEvent, FullScreenAdIsAskedOnlyFromReviewCountFifty) {
    // 50 itself counts. The case of 49 goes first, so a message sent for 50 cannot be mistaken for
    // one sent too early.
    store.iReviewCount = 49;
    collectGiftAt({2026, 6, 15, 10, 0, 0});
    EXPECT_FALSE(wasSent("124|0|0"));
    store.iReviewCount = 50;
    collectGiftAt({2026, 6, 15, 11, 0, 0});
    EXPECT_TRUE(wasSent("124|0|0"));
}

// Opening the shop confirms the gift, and opening the options one frame later tries to confirm it
// again. The total must be 1000, not 2000.
TEST_F(GiftAndEvent, AConfirmationUnderWayIsNotPaidTwice) {
    store.iCoin = 0;
    store.bIsGiftTime = true;
    open();
    h.click(kGift + "GiftRecvBt");
    h.stepSeconds(2.0f);
    menu().ShopOpen(1);  // collects the gift shown in its popup
    h.step();
    menu().OptionSlideAppear();  // the popup is still up during the 0.4 seconds
    h.stepSeconds(1.0f);
    EXPECT_EQ(store.iCoin, 1000);
    EXPECT_FALSE(h.shown("GiftRewardPanel"));
}

TEST_F(GiftAndEvent, BadgeShowsWhileTheEventRunsAndGoesAtItsEnd) {
    store.iMainMenuTapCount = 5;
    h.engine().random().queueDraws({0});  // the versus window stays
    h.clock().set({2026, 6, 15, 12, 29, 58});
    eventEndsAt({2026, 6, 15, 12, 30, 0});
    open();
    EXPECT_TRUE(store.bIsEventTime);
    EXPECT_TRUE(h.shown(kBadge));
    // One second before the end the badge is still up; at 12:30:00 itself it goes, so the end time
    // is not part of the event.
    h.clock().set({2026, 6, 15, 12, 29, 59});
    h.step();
    EXPECT_TRUE(h.shown(kBadge));
    h.clock().set({2026, 6, 15, 12, 30, 0});
    h.step();
    EXPECT_FALSE(store.bIsEventTime);
    EXPECT_FALSE(h.shown(kBadge));
}

TEST_F(GiftAndEvent, AMenuOpenedAtTheEndTimeShowsNoBadge) {
    h.clock().set({2026, 6, 15, 12, 30, 0});
    eventEndsAt({2026, 6, 15, 12, 30, 0});
    // The flag is left on from before, so opening the menu has to work it out again from the clock
    // and not trust the stored value.
    store.bIsEventTime = true;
    open();
    EXPECT_FALSE(store.bIsEventTime);
    // Looks at the badge's own switch, because shown() would also be false if just the window
    // around it were hidden.
    EXPECT_FALSE(object(kBadge)->activeSelf());
}

TEST_F(GiftAndEvent, VersusTabBlinksTheLabelUntilTheChallengeTab) {
    h.clock().set({2026, 6, 15, 12, 0, 0});
    eventEndsAt({2026, 6, 15, 12, 30, 0});
    open();
    ASSERT_TRUE(h.click("SafeArea/Tabs/MultiTabBt"));
    EXPECT_TRUE(h.shown("SafeArea/MultiWindow"));
    EXPECT_FALSE(h.shown("SafeArea/ChallengeWindow"));
    EXPECT_TRUE(h.shown(kBadge));
    EXPECT_TRUE(menu().blinking());
    auto* sixth = object(kBadge + "/DoubleText6")->getComponent<hf::Image>();
    std::vector<float> alphas;
    // Six steps of 0.2 reach the peak of 1.2 at index 5, so index 6 is already on the way down and
    // the last sample must be lower still.
    for (int i = 0; i < 14; ++i) {
        h.stepSeconds(0.05f);
        alphas.push_back(sixth->color.a);
    }
    // Up in steps of 0.2 past 1, then down again.
    EXPECT_NEAR(alphas[0], 0.2f, 1e-4);
    EXPECT_NEAR(*std::max_element(alphas.begin(), alphas.end()), 1.2f, 1e-4);
    EXPECT_LT(alphas.back(), alphas[6]);
    h.click("SafeArea/Tabs/ChallengeTabBt");
    EXPECT_FALSE(menu().blinking());
    EXPECT_TRUE(h.shown("SafeArea/ChallengeWindow"));
    EXPECT_FALSE(h.shown("SafeArea/MultiWindow"));
    // Leaving the tab stops the blinking where it stands; the label keeps its alpha and is not
    // reset.
    const float stopped = sixth->color.a;
    h.stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(sixth->color.a, stopped);
}

TEST_F(GiftAndEvent, VersusTabWithoutAnEventHidesTheBadge) {
    // An end time long past means no event, so opening the versus tab must neither show the badge
    // nor start the blinking.
    eventEndsAt({2000, 1, 1, 1, 1, 1});
    open();
    h.click("SafeArea/Tabs/MultiTabBt");
    EXPECT_FALSE(h.shown(kBadge));
    EXPECT_FALSE(menu().blinking());
}

}  // namespace menu_test
