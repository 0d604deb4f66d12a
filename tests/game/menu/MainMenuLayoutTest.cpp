// The main menu's layout: a touch at the middle of each button reaches that button, so no picture
// lies over it; panels and popups start hidden.

#include "MenuFixture.h"
#include "engine/ui/RectTransform.h"

namespace menu_test {

class MainMenuLayout : public MenuFixture {
protected:
    // Whether a touch at the middle of the element at `path` presses its own button.
    bool reachable(const std::string& path) {
        hf::GameObject* o = object(path);
        if (!o) return false;
        const hf::Vec2 centre = o->getComponent<hf::RectTransform>()->worldRect().center();
        hf::Button* hit = hf::UiEventSystem::getInstance(h.scene()).hitTest(centre);
        return hit && hit == o->getComponent<hf::Button>();
    }
};

TEST_F(MainMenuLayout, MainScreenButtonsTakeTouches) {
    store.iOpenStage = 5;  // every stage button tappable
    open();
    for (const char* path :
         {"SafeArea/TopBar/GoogleSlideBt", "SafeArea/TopBar/OptionSlideBt", "SafeArea/TopBar/CoinBox/CoinPlusBt",
          "SafeArea/TopBar/DiaBox/DiaPlusBt", "SafeArea/Tabs/ChallengeTabBt", "SafeArea/Tabs/MultiTabBt",
          "SafeArea/ChallengeWindow/StageButtons/Stage1", "SafeArea/ChallengeWindow/StageButtons/Stage2",
          "SafeArea/ChallengeWindow/StageButtons/Stage6", "SafeArea/BottomBar/ShopBt",
          "SafeArea/BottomBar/RewardADBt_Main"})
        EXPECT_TRUE(reachable(path)) << path;
}

TEST_F(MainMenuLayout, PopupButtonsTakeTouchesAndCoverTheScreen) {
    open();
    menu().ShowStage_1_Popup();
    h.step();
    EXPECT_TRUE(reachable("ChallengePopup/Box/StartView/StartBt"));
    EXPECT_TRUE(reachable("ChallengePopup/Box/CloseBt"));
    EXPECT_FALSE(reachable("SafeArea/Tabs/MultiTabBt"));  // the backdrop takes touches
    menu().CloseChallengePopup();

    menu().ShopOpen(2);
    h.step();
    for (const char* path : {"Shop/Box/DiaTabBt", "Shop/Box/CoinTabBt", "Shop/Box/UpTabBt", "Shop/Box/CloseBt",
                             "Shop/Box/UpgradeTap/Balls/BuyBt", "Shop/Box/UpgradeTap/Bonus/BuyBt"})
        EXPECT_TRUE(reachable(path)) << path;
    menu().ShopCoinTap();
    h.step();
    EXPECT_TRUE(reachable("Shop/Box/CoinTap/BuyCoin1"));
    EXPECT_TRUE(reachable("Shop/Box/CoinTap/BuyCoin6"));
}

TEST_F(MainMenuLayout, PanelsStartHidden) {
    open();
    for (const char* path : {"ChallengePopup", "Shop", "EveryDayPopup", "GiftRewardPanel", "RewardPanel",
                             "GoogleSlidePanel", "OptionSlidePanel", "GoShopPopup", "QuitPopup", "ReviewPopup",
                             "MultiWaitingPanel", "CrossPopup", "GdprPopup"})
        EXPECT_FALSE(h.shown(path)) << path;
    EXPECT_TRUE(h.shown("SafeArea/ChallengeWindow"));
    EXPECT_FALSE(h.shown("SafeArea/MultiWindow"));
}

}  // namespace menu_test
