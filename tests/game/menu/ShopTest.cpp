// The shop: tabs, coin packs paid with diamonds, the three upgrades with their prices and icons,
// diamond packs and the host's purchase and video results.

#include "MenuFixture.h"
#include "engine/ui/RectTransform.h"
#include "game/host/EntryPoints.h"

namespace menu_test {

namespace {
// The shop is driven by its buttons and handlers on one side and by host calls on the other, and
// both end in the same store, save file and screen. The fixture opens the menu before each test
// body, and the parameterized fixtures built on it do so again for each case. Purchases are tried
// with one diamond too few and then with the exact price, so a wrong price fails in one direction
// or the other. A refused purchase moves to the diamond tab, which is why tests go back to their
// own tab before trying again.
const std::string kShop = "Shop/Box/";
}  // namespace

class Shop : public MenuFixture {
protected:
    // The menu is already open when a test body starts. A test whose values must be there at the
    // opening calls open() again.
    void SetUp() override {
        store.iMaxCoin = 1000000000;  // no records are raised by the menu's start
        open();
    }
    // The selected tab stands 4 units higher than the others: 434 against 430.
    float tabY(const std::string& tab) {
        return object(kShop + tab)->getComponent<hf::RectTransform>()->anchoredPosition.y;
    }
    // Calls the bridge as the host would. Without `text` the call carries no argument, as for
    // RewardAdOnRewarded. It takes effect at once, so the store can be read without a step.
    void host(const std::string& method, std::optional<std::string> text = std::nullopt) {
        bridge.entryPoints().invoke(h.scene(), {"hNetworkMessage", method, std::move(text)});
    }
};

// The state reported last names the tab on view: 4 for diamonds, 5 for coins and 8 for upgrades.
TEST_F(Shop, OpensOnTheTabItsButtonNames) {
    ASSERT_TRUE(click("SafeArea/TopBar/CoinBox/CoinPlusBt"));
    EXPECT_TRUE(shown("Shop"));
    EXPECT_TRUE(shown(kShop + "CoinTap"));
    EXPECT_FALSE(shown(kShop + "DiaTap"));
    EXPECT_FALSE(shown(kShop + "UpgradeTap"));
    EXPECT_EQ(tabY("CoinTabBt"), 434);
    EXPECT_EQ(tabY("DiaTabBt"), 430);
    EXPECT_EQ(sprite(kShop + "CoinTabBt"), "UI/3_shop/shop_tab_coin_on");
    EXPECT_EQ(sprite(kShop + "DiaTabBt"), "UI/3_shop/shop_tab_dia_off");
    EXPECT_EQ(channel().reportedStates().back(), 5);

    click(kShop + "UpTabBt");
    EXPECT_TRUE(shown(kShop + "UpgradeTap"));
    EXPECT_EQ(channel().reportedStates().back(), 8);
    click(kShop + "CloseBt");
    EXPECT_FALSE(shown("Shop"));

    click("SafeArea/TopBar/DiaBox/DiaPlusBt");
    EXPECT_TRUE(shown(kShop + "DiaTap"));
    EXPECT_EQ(channel().reportedStates().back(), 4);
    click(kShop + "CloseBt");
    click("SafeArea/BottomBar/ShopBt");
    EXPECT_TRUE(shown(kShop + "UpgradeTap"));
}

TEST_F(Shop, OpeningWhileTheQuitPopupIsShownClosesItFirst) {
    h.engine().input().pressBack();
    h.step();
    ASSERT_TRUE(shown("QuitPopup"));
    menu().ShopOpen(1);
    h.step();
    EXPECT_FALSE(shown("QuitPopup"));
    EXPECT_TRUE(wasSent("123|0|0"));
    EXPECT_TRUE(shown(kShop + "CoinTap"));
    EXPECT_EQ(tabY("CoinTabBt"), 434);
}

// `diamonds` is the price and `coins` is what the pack gives.
struct CoinPackCase {
    int pack;
    int diamonds;
    int coins;
};

class CoinPacks : public Shop, public ::testing::WithParamInterface<CoinPackCase> {};

// For pack 3, 799 diamonds buy nothing; 800 leave 0 diamonds and 100 + 44,000 = 44,100 coins.
TEST_P(CoinPacks, TradeDiamondsForCoins) {
    const CoinPackCase& c = GetParam();
    menu().ShopOpen(1);
    h.step();
    store.iCoin = 100;
    store.iDiamond = c.diamonds - 1;
    ASSERT_TRUE(click(kShop + "CoinTap/BuyCoin" + std::to_string(c.pack)));
    EXPECT_EQ(store.iCoin, 100);
    EXPECT_TRUE(shown(kShop + "DiaTap"));  // too few diamonds: the diamond tab instead

    // The refusal has switched to the diamond tab, so the coin tab must be shown again before its
    // button can be tapped.
    menu().ShopOpen(1);
    h.step();
    store.iDiamond = c.diamonds;
    ASSERT_TRUE(click(kShop + "CoinTap/BuyCoin" + std::to_string(c.pack)));
    EXPECT_EQ(store.iDiamond, 0);
    EXPECT_EQ(store.iCoin, 100 + c.coins);
    EXPECT_EQ(saved("Coin"), std::to_string(100 + c.coins));
    EXPECT_EQ(saved("Diamond"), "0");
}

INSTANTIATE_TEST_SUITE_P(Packs, CoinPacks,
                         ::testing::Values(CoinPackCase{1, 200, 10000}, CoinPackCase{2, 400, 20000},
                                           CoinPackCase{3, 800, 44000}, CoinPackCase{4, 1000, 60000},
                                           CoinPackCase{5, 2000, 130000}, CoinPackCase{6, 5000, 420000}));

// Pack 6 would bring the count to 2,147,720,000, past the largest 32-bit int, so the sum has to be
// capped and must not wrap to a negative number.
TEST_F(Shop, CoinsNeverPassTheLargestCount) {
    store.iCoin = 2147300000;
    store.iDiamond = 5000;
    menu().BuyCoin_6();
    EXPECT_EQ(store.iCoin, 2147483647);
}

// Both lists are indexed by the level before the purchase and must have the same length. A picture
// shows the next price, so `pictures` runs one place ahead of `prices`: after paying 1000 for
// Balls the button shows 2000.
struct UpgradeCase {
    std::string row;     // "Balls", "SizeUp", "Bonus"
    std::string prefix;  // icon picture prefix
    std::vector<int> prices;
    std::vector<std::string> pictures;  // price picture after each purchase
};

class Upgrades : public Shop, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(Upgrades, CostTheirPricePerLevelAndStopAtTheTop) {
    const UpgradeCase& c = GetParam();
    menu().ShopOpen(2);
    h.step();
    const std::string row = kShop + "UpgradeTap/" + c.row + "/";
    EXPECT_EQ(sprite(row + "LvIcon"), c.prefix + "lv0");
    for (std::size_t level = 0; level < c.prices.size(); ++level) {
        store.iDiamond = c.prices[level] - 1;
        ASSERT_TRUE(click(row + "BuyBt"));
        EXPECT_EQ(store.iDiamond, c.prices[level] - 1) << "level " << level;
        EXPECT_TRUE(shown(kShop + "DiaTap"));
        // Back from the diamond tab, where the refusal led, so that the row's button can be
        // tapped.
        menu().ShopUpgradeTap();
        h.step();

        store.iDiamond = c.prices[level];
        audio().clear();
        ASSERT_TRUE(click(row + "BuyBt"));
        EXPECT_EQ(store.iDiamond, 0) << "level " << level;
        EXPECT_EQ(plays("Audio/upgrade"), 1);
        EXPECT_EQ(sprite(row + "BuyBt/Price"), c.pictures[level]);
        // The last level has its own icon name: with three prices, level 2 gives 2 + 1 == 3 and so
        // "max" instead of "lv3".
        const bool top = level + 1 == c.prices.size();
        EXPECT_EQ(sprite(row + "LvIcon"), c.prefix + (top ? "max" : "lv" + std::to_string(level + 1)));
    }
    // There are diamonds to spare, so only the level limit can stop this purchase. The tab must
    // not change either.
    store.iDiamond = 1000000;
    click(row + "BuyBt");
    EXPECT_EQ(store.iDiamond, 1000000);  // at the top nothing happens
    EXPECT_TRUE(shown(kShop + "UpgradeTap"));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Upgrades,
    ::testing::Values(
        UpgradeCase{"Balls",
                    "UI/3_shop/shop_up_ball_",
                    {1000, 2000, 8000},
                    {"UI/3_shop/shop_price_2000", "UI/3_shop/shop_price_8000", "UI/3_shop/shop_price_max"}},
        UpgradeCase{"SizeUp",
                    "UI/3_shop/shop_up_size_",
                    {1000, 3000, 10000},
                    {"UI/3_shop/shop_price_3000", "UI/3_shop/shop_price_10000", "UI/3_shop/shop_price_max"}},
        UpgradeCase{"Bonus",
                    "UI/3_shop/shop_up_coin_",
                    {500, 1000, 3000, 5000, 10000},
                    {"UI/3_shop/shop_price_1000", "UI/3_shop/shop_price_3000", "UI/3_shop/shop_price_5000",
                     "UI/3_shop/shop_price_10000", "UI/3_shop/shop_price_max"}}));

TEST_F(Shop, UpgradeLevelsAreSaved) {
    store.iDiamond = 1000;
    menu().BuyUpBalls();
    EXPECT_EQ(store.iBallNumUP, 1);
    EXPECT_EQ(saved("BallNum"), "1");
}

// The levels are written after the menu has opened, so the right pictures prove that ShopOpen
// reads them afresh. Level 3 is past the last Balls price and shows max; -1 matches no price and
// leaves the picture alone.
TEST_F(Shop, PricePicturesFollowTheStoredLevelsWhenTheShopOpens) {
    store.iBallNumUP = 3;
    store.iRimSizeUP = 1;
    store.iBonusCoinUP = -1;
    menu().ShopOpen(2);
    h.step();
    EXPECT_EQ(sprite(kShop + "UpgradeTap/Balls/BuyBt/Price"), "UI/3_shop/shop_price_max");
    EXPECT_EQ(sprite(kShop + "UpgradeTap/SizeUp/BuyBt/Price"), "UI/3_shop/shop_price_3000");
    EXPECT_EQ(sprite(kShop + "UpgradeTap/Bonus/BuyBt/Price"), "UI/3_shop/shop_price_500");  // as it was
}

// Button numbers run one ahead of the host's pack numbers: BuyDia2 sends pack 1 and BuyDia6 sends
// pack 5. BuyDia1 is the video, which pays when it completes and not on the tap.
TEST_F(Shop, DiamondPacksAskTheHostAndTheVideoPays500) {
    menu().ShopOpen(0);
    h.step();
    // Every pack the shop shows with a price buys, the 1,250-diamond pack (number 1) too.
    for (int pack = 2; pack <= 6; ++pack) click(kShop + "DiaTap/BuyDia" + std::to_string(pack));
    EXPECT_EQ(sent(), (std::vector<std::string>{"125|1|0", "125|2|0", "125|3|0", "125|4|0", "125|5|0"}));
    link->clear();

    const int before = store.iDiamond;
    click(kShop + "DiaTap/BuyDia1");
    EXPECT_EQ(store.iDiamond, before);
    channel().reportVideoCompleted();
    EXPECT_EQ(store.iDiamond, before + 500);
    EXPECT_EQ(saved("Diamond"), std::to_string(before + 500));
}

// The menu's scene is replaced before the video reports, so the payment must not depend on
// anything the menu owned.
TEST_F(Shop, AVideoCompletedAfterTheMenuClosedStillPays) {
    const int before = store.iDiamond;
    menu().BuyDia_1();
    h.engine().scenes().load(game::Scene_InGame);
    h.step();
    channel().reportVideoCompleted();
    EXPECT_EQ(store.iDiamond, before + 500);
}

// Pack 4 gives 16,250 diamonds, the unknown pack 7 gives nothing and the video adds 30, which
// makes 16,280. The store and the file change at once; the counter on screen follows with the next
// step.
TEST_F(Shop, HostPurchaseAndVideoResultsAddDiamonds) {
    store.iDiamond = 0;
    host("RecvInappPurchase", "4");
    EXPECT_EQ(store.iDiamond, 16250);
    host("RecvInappPurchase", "7");
    EXPECT_EQ(store.iDiamond, 16250);
    host("RewardAdOnRewarded");
    EXPECT_EQ(store.iDiamond, 16280);
    EXPECT_EQ(saved("Diamond"), "16280");
    h.step();
    EXPECT_EQ(text("SafeArea/TopBar/DiaBox/DiaText"), "16,280");
}

// The list is split at the bars and handed out in order from BuyDia1. With three entries the
// fourth button has no price and shows an empty text.
TEST_F(Shop, StorePricesComeFromTheHostList) {
    host("RecvInappList", "$0.99|$1.99|$4.99");
    open();
    menu().ShopOpen(0);
    h.step();
    EXPECT_EQ(text(kShop + "DiaTap/BuyDia1/Cost"), "$0.99");
    EXPECT_EQ(text(kShop + "DiaTap/BuyDia3/Cost"), "$4.99");
    EXPECT_EQ(text(kShop + "DiaTap/BuyDia4/Cost"), "");
}

}  // namespace menu_test
