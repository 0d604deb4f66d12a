// The main menu's popups: the closing of open panels before the shop or a side menu, the quit,
// review and go-to-shop popups, the sound switch and the host reward panel.

#include "MenuFixture.h"
#include "game/play/SoundManager.h"

namespace menu_test {

// The tests here set the store up before the menu opens, then drive it through menu()'s handlers,
// button paths, host calls or the back key. Each step of an effect is checked in a different
// place: the canvas for what is shown, the store for the counts, the save file for what was kept
// and the recorded link for what went out. open() clears the link and the audio record, so
// wasSent() and plays() see only what happened after the opening. A handler called while another
// panel is up runs that panel's closing step first, and several tests turn on whether that step
// pays.
class Popups : public MenuFixture {
protected:
    Popups() { store.iMaxCoin = 1000000000; }
    // The gift flag has to be set before open(). The popup is looked for only after two seconds,
    // because the tap does not bring it up at once.
    void openGiftPopup() {
        store.bIsGiftTime = true;
        open();
        h.click("SafeArea/BottomBar/Gift/GiftRecvBt");
        h.stepSeconds(2.0f);
        ASSERT_TRUE(h.shown("GiftRewardPanel/GiftRewardPopup"));
    }
};

// Coins start at 0, so the 700 is the reward alone, here the one for a stored day count of 2.
// Collecting it also moves the count to 3.
TEST_F(Popups, OpeningTheShopCollectsTheDailyRewardFirst) {
    store.iRecentDay = 0;
    store.iEveryDay = 2;
    store.iCoin = 0;
    open();
    ASSERT_TRUE(h.shown("EveryDayPopup"));
    menu().ShopOpen(0);
    h.step();
    EXPECT_FALSE(h.shown("EveryDayPopup"));
    EXPECT_EQ(store.iCoin, 700);
    EXPECT_EQ(store.iEveryDay, 3);
    EXPECT_EQ(saved("Coin"), "700");
    EXPECT_TRUE(h.shown("Shop/Box/DiaTap"));
}

// The payment is bracketed in time: nothing has arrived 0.3 s after the shop opens, and all 1,000
// coins are there at 0.5 s. A single check at the end would not notice a payment made too early.
TEST_F(Popups, OpeningTheShopCollectsTheGiftAfterItsDelay) {
    store.iCoin = 0;
    openGiftPopup();
    menu().ShopOpen(1);
    h.stepSeconds(0.3f);
    EXPECT_EQ(store.iCoin, 0);
    h.stepSeconds(0.2f);
    EXPECT_EQ(store.iCoin, 1000);
    EXPECT_FALSE(h.shown("GiftRewardPanel"));
    EXPECT_TRUE(h.shown("Shop"));
}

TEST_F(Popups, ClosingStepsFollowTheOpener) {
    open();
    menu().ShopOpen(1);
    h.step();
    menu().OptionSlideAppear();  // closes the shop
    h.stepSeconds(1.0f);
    EXPECT_FALSE(h.shown("Shop"));
    EXPECT_TRUE(h.shown("OptionSlidePanel"));

    menu().GoogleSlideAppear();  // leaves the option slide alone
    h.stepSeconds(1.0f);
    EXPECT_TRUE(h.shown("OptionSlidePanel"));
    EXPECT_TRUE(h.shown("GoogleSlidePanel"));

    menu().ShopOpen(2);  // closes both slides
    h.stepSeconds(1.0f);
    EXPECT_FALSE(h.shown("OptionSlidePanel"));
    EXPECT_FALSE(h.shown("GoogleSlidePanel"));
    EXPECT_TRUE(h.shown("Shop"));
}

TEST_F(Popups, GoToShopPopupStaysForTheShopButClosesForASlide) {
    open();
    menu().ShowStage_2_Popup();
    menu().OpenChallengStage();  // 1000 coins: too few
    h.step();
    ASSERT_TRUE(h.shown("GoShopPopup"));
    menu().GoogleSlideAppear();
    h.step();
    EXPECT_FALSE(h.shown("GoShopPopup"));

    // The slide has just closed the popup, so both calls are repeated to raise it again, this time
    // to leave it by its own button.
    menu().ShowStage_2_Popup();
    menu().OpenChallengStage();
    h.step();
    ASSERT_TRUE(h.click("GoShopPopup/Box/OkBt"));
    EXPECT_FALSE(h.shown("GoShopPopup"));
    EXPECT_TRUE(h.shown("Shop/Box/CoinTap"));
    EXPECT_FALSE(h.shown("ChallengePopup"));
}

// The amount from the host waits in iUUIDRewardDiaNum until the OK button pays it and sets it back
// to 0. Closing the panel in any other way must leave both that amount and the diamonds alone.
TEST_F(Popups, ClosingHidesAHostRewardWithoutPayingIt) {
    open();
    bridge.entryPoints().invoke(h.scene(), {"hNetworkMessage", "NativeRewardResult", "250"});
    h.step();
    ASSERT_TRUE(h.shown("RewardPanel"));
    EXPECT_EQ(text("RewardPanel/Box/RewardDiaText"), "250");
    const int diamonds = store.iDiamond;
    menu().ShopOpen(0);
    h.step();
    EXPECT_FALSE(h.shown("RewardPanel"));
    EXPECT_EQ(store.iDiamond, diamonds);
    EXPECT_EQ(store.iUUIDRewardDiaNum, 250);

    // A new amount replaces the one still waiting and is not added to it: after 250 and then 300,
    // OK pays 300, not 550.
    bridge.entryPoints().invoke(h.scene(), {"hNetworkMessage", "NativeRewardResult", "300"});
    h.step();
    EXPECT_EQ(text("RewardPanel/Box/RewardDiaText"), "300");
    ASSERT_TRUE(h.click("RewardPanel/Box/OkBt"));
    EXPECT_EQ(store.iDiamond, diamonds + 300);
    EXPECT_EQ(store.iUUIDRewardDiaNum, 0);
    EXPECT_FALSE(h.shown("RewardPanel"));
    EXPECT_EQ(saved("Diamond"), std::to_string(diamonds + 300));
}

TEST_F(Popups, AHostRewardOfZeroAddsNothing) {
    open();
    bridge.entryPoints().invoke(h.scene(), {"hNetworkMessage", "NativeRewardResult", "-5"});
    h.step();
    // Read after the message has been handled, so the comparison covers the collecting call alone.
    // The amount sent is negative, and it must not be taken off the diamonds either.
    const int diamonds = store.iDiamond;
    menu().RewardGiftBt();
    EXPECT_EQ(store.iDiamond, diamonds);
}

// Showing the popup sends 122 and hiding it sends 123, so the host hears of both. Only the OK
// button may request the quit; the No button must leave the engine running.
TEST_F(Popups, BackKeyOpensTheQuitPopup) {
    open();
    h.engine().input().pressBack();
    h.step();
    EXPECT_TRUE(h.shown("QuitPopup"));
    EXPECT_EQ(plays("Audio/10"), 1);
    EXPECT_EQ(plays("Audio/1"), 0);
    EXPECT_TRUE(wasSent("122|0|0"));
    ASSERT_TRUE(h.click("QuitPopup/Box/NoBt"));
    EXPECT_FALSE(h.shown("QuitPopup"));
    EXPECT_TRUE(wasSent("123|0|0"));
    EXPECT_FALSE(h.engine().quitRequested());

    h.engine().input().pressBack();
    h.step();
    ASSERT_TRUE(h.click("QuitPopup/Box/OkBt"));
    EXPECT_TRUE(h.engine().quitRequested());
}

TEST_F(Popups, ReviewCountsMoveTo50ThenTo200) {
    store.iReviewCount = 12;
    open();
    ASSERT_TRUE(h.shown("ReviewPopup"));
    ASSERT_TRUE(h.click("ReviewPopup/Box/NoBt"));
    EXPECT_EQ(store.iReviewCount, 50);
    EXPECT_EQ(saved("ReviewCount"), "50");
    EXPECT_FALSE(h.shown("ReviewPopup"));
    // Called directly because the popup is already hidden. The count is now 50, so this second
    // decline takes the other branch and goes to 200, where the popup is no longer offered.
    menu().ReviewPopupNo();
    EXPECT_EQ(store.iReviewCount, 200);
    EXPECT_EQ(saved("ReviewCount"), "200");

    // Accepting goes straight to 200 from any low count, here 3, without the stop at 50 that a
    // decline makes.
    store.iReviewCount = 3;
    menu().ReviewPopupOk();
    EXPECT_EQ(store.iReviewCount, 200);
    EXPECT_TRUE(wasSent("106|0|0"));
}

// The pairs sit on both sides of each limit: offered from 10 to 49 and from 60 to 199. A decline
// at 12 stores 50, so ten more games pass before 60 brings the offer back.
TEST_F(Popups, ReviewPopupIsOfferedAfterTenGamesAndAgainAfterADecline) {
    for (auto [count, offered] :
         {std::pair{9, false}, {10, true}, {49, true}, {50, false}, {59, false}, {60, true}, {199, true}, {200, false}})
        EXPECT_EQ(game::StageSelectManager::reviewOffered(count), offered) << count;
    store.iReviewCount = 12;
    store.bIsFirstStart = false;  // never on the run's first visit
    open();
    EXPECT_FALSE(h.shown("ReviewPopup"));
}

TEST_F(Popups, SoundSwitchSavesBothWaysAndRestartsTheMusic) {
    open();
    EXPECT_EQ(sprite("OptionSlidePanel/Slide/SoundBt"), "UI/4_sidemenu/side_bt_soundon");
    menu().SoundOnOff();
    EXPECT_FALSE(store.bIsSound);
    EXPECT_EQ(saved("isSound"), "False");
    EXPECT_EQ(sprite("OptionSlidePanel/Slide/SoundBt"), "UI/4_sidemenu/side_bt_soundoff");
    menu().ShowStage_1_Popup();
    EXPECT_EQ(plays("Audio/1"), 0);  // no sound while it is off

    audio().clear();
    menu().SoundOnOff();
    EXPECT_TRUE(store.bIsSound);
    EXPECT_EQ(saved("isSound"), "True");
    EXPECT_EQ(sprite("OptionSlidePanel/Slide/SoundBt"), "UI/4_sidemenu/side_bt_soundon");
    // The menu music plays on, heard again.
    auto& music = game::SoundManager::Instance(h.scene());
    EXPECT_EQ(music.clip(), "Audio/menu");
    EXPECT_FALSE(music.muted());
    EXPECT_TRUE(music.playing());
}

// A second harness on the same data folder plays the part of the next run. LoadData() must come
// before the menu loads, since the button takes its picture from the store.
TEST_F(Popups, SoundButtonShowsTheSavedChoiceAfterARestart) {
    open();
    menu().SoundOnOff();
    testing_support::GameHarness restart(h.dataDir());
    auto& restored = game::hDataManager::getInstance(restart.scene());
    restored.LoadData();
    restart.load(game::Scene_MainMenu);
    restart.step();
    // The fixture's helpers look only into h, so the restarted game's canvas is searched by hand.
    auto* button = restart.scene().find("Canvas")->findChild("OptionSlidePanel/Slide/SoundBt");
    EXPECT_EQ(button->getComponent<hf::Image>()->sprite(), "UI/4_sidemenu/side_bt_soundoff");
    auto& restartAudio = dynamic_cast<hf::NullAudioBackend&>(restart.engine().audio());
    EXPECT_TRUE(restartAudio.plays().empty());
}

}  // namespace menu_test
