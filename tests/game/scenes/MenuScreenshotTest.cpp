// The main menu through the GL renderer, as a player sees it: the menu itself, the stage popup's
// two views, the shop's three tabs, the daily reward, the gift and the host reward panel. Each
// shot is saved (screens/menu_*.png); every popup must be drawn over its own rectangle, on screen,
// where the frame before it opened showed something else, and covering it (not just dimming it).

#include "../menu/MenuFixture.h"
#include "ScreenshotCamera.h"
#include "game/menu/NoticeBanner.h"

namespace menu_test {

namespace {
using screens_test::ScreenshotCamera;
const std::string kStages = "SafeArea/ChallengeWindow/StageButtons/";
}  // namespace

class MenuScreens : public MenuFixture {
protected:
    MenuScreens() { store.iMaxCoin = 1000000000; }  // no records are raised by the menu's start
    void SetUp() override { ASSERT_TRUE(camera.valid()) << "no GL context: " << camera.error(); }
    hf::UiRect rect(const std::string& path) { return ScreenshotCamera::rectOf(h.scene(), "Canvas/" + path); }
    // Taps `button` and lets the popup settle; `box` must then cover its rectangle, on screen,
    // changed from the frame before the tap. Saves the shot as `name`.
    hf::Picture openAndShoot(const std::string& button, const std::string& box, const std::string& name) {
        hf::Picture before = camera.shot();
        EXPECT_TRUE(click(button)) << button;
        h.stepSeconds(0.5f);  // popup animations play out
        hf::Picture after = camera.save(name);
        expectNewOver(before, after, box);
        return after;
    }
    void expectNewOver(const hf::Picture& before, const hf::Picture& after, const std::string& box) {
        EXPECT_TRUE(shown(box)) << box;
        EXPECT_TRUE(ScreenshotCamera::onScreen(rect(box))) << box << " leaves the screen";
        EXPECT_GT(ScreenshotCamera::changedShare(before, after, rect(box)), 0.5f) << box << " is not drawn";
        // Not just the backdrop's dimming: the box itself covers its rectangle.
        EXPECT_GT(camera.drawnShare("Canvas/" + box, after), 0.5f) << box << " does not fill its rectangle";
    }

    ScreenshotCamera camera{h.engine()};
};

TEST_F(MenuScreens, MenuShowsTitleTabsAndButtonsApart) {
    open();
    hf::Picture menu = camera.save("menu");
    EXPECT_GT(camera.drawnShare("Canvas/SafeArea/Title", menu), 0.3f);
    EXPECT_GT(camera.drawnShare("Canvas/SafeArea/Tabs/ChallengeTabBt", menu), 0.6f);
    EXPECT_FALSE(ScreenshotCamera::overlap(rect("SafeArea/Title"), rect("SafeArea/Tabs")));
    EXPECT_FALSE(ScreenshotCamera::overlap(rect("SafeArea/Tabs"), rect("SafeArea/ChallengeWindow/StageButtons")));
    EXPECT_FALSE(ScreenshotCamera::overlap(rect("SafeArea/ChallengeWindow/StageButtons"), rect("SafeArea/BottomBar")));
    for (const char* bt : {"SafeArea/BottomBar/ShopBt", "SafeArea/BottomBar/Gift", "SafeArea/BottomBar/RewardADBt_Main",
                           "SafeArea/TopBar/GoogleSlideBt", "SafeArea/TopBar/OptionSlideBt"})
        EXPECT_TRUE(ScreenshotCamera::onScreen(rect(bt))) << bt;
    EXPECT_EQ(sprite(kStages + "Stage1"), "UI/0_main/box_challenge_bt_socore");  // the open court has no lock
}

TEST_F(MenuScreens, OptionSlideShowsTheRoundSoundSwitch) {
    open();
    ASSERT_TRUE(click("SafeArea/TopBar/OptionSlideBt"));
    h.stepSeconds(1.0f);  // the slide has moved in
    hf::Picture slide = camera.save("menu_option_slide");
    const std::string sound = "OptionSlidePanel/Slide/SoundBt";
    ASSERT_TRUE(shown(sound));
    EXPECT_TRUE(ScreenshotCamera::onScreen(rect(sound)));
    EXPECT_FLOAT_EQ(rect(sound).size.x, rect(sound).size.y);  // a round icon, not stretched to a bar
    EXPECT_GT(camera.drawnShare("Canvas/" + sound, slide), 0.5f);
    EXPECT_FALSE(ScreenshotCamera::overlap(rect(sound), rect("OptionSlidePanel/Slide/ReviewBt")));
}

TEST_F(MenuScreens, StagePopupStartAndUnlockViews) {
    open();
    openAndShoot(kStages + "Stage1", "ChallengePopup/Box", "menu_stage_start");
    EXPECT_TRUE(shown("ChallengePopup/Box/StartView/StartBt"));
    click("ChallengePopup/Box/CloseBt");
    h.stepSeconds(0.5f);
    openAndShoot(kStages + "Stage2", "ChallengePopup/Box", "menu_stage_unlock");
    EXPECT_TRUE(shown("ChallengePopup/Box/UnlockView/UnlockBt"));
}

TEST_F(MenuScreens, ShopTabs) {
    open();
    openAndShoot("SafeArea/TopBar/CoinBox/CoinPlusBt", "Shop/Box", "menu_shop_coin");
    EXPECT_TRUE(shown("Shop/Box/CoinTap"));
    struct Tab {
        const char* button;
        const char* page;
        const char* name;
    };
    for (const Tab& t :
         {Tab{"DiaTabBt", "DiaTap", "menu_shop_diamond"}, Tab{"UpTabBt", "UpgradeTap", "menu_shop_upgrade"}}) {
        hf::Picture before = camera.shot();
        ASSERT_TRUE(click(std::string("Shop/Box/") + t.button));
        h.stepSeconds(0.2f);
        hf::Picture after = camera.save(t.name);
        EXPECT_TRUE(shown(std::string("Shop/Box/") + t.page)) << t.page;
        // The page's contents change; the box around them stays.
        EXPECT_GT(ScreenshotCamera::changedShare(before, after, rect(std::string("Shop/Box/") + t.page)), 0.2f)
            << t.page;
    }
    // The tabs take their pictures' natural size: side by side, inside the shop's box.
    const hf::UiRect box = rect("Shop/Box"), dia = rect("Shop/Box/DiaTabBt"), coin = rect("Shop/Box/CoinTabBt"),
                     up = rect("Shop/Box/UpTabBt");
    EXPECT_FALSE(ScreenshotCamera::overlap(dia, coin));
    EXPECT_FALSE(ScreenshotCamera::overlap(coin, up));
    EXPECT_TRUE(dia.min.x >= box.min.x && up.max().x <= box.max().x);
}

// The shop's close button and the top bar's option gear each stand clear of the other where they
// are drawn, and a finger on either one's middle presses that button.
TEST_F(MenuScreens, ShopCloseButtonStandsClearOfTheOptionGear) {
    open();
    openAndShoot("SafeArea/BottomBar/ShopBt", "Shop/Box", "menu_shop_close");
    const std::string close = "Shop/Box/CloseBt", gear = "SafeArea/TopBar/OptionSlideBt";
    const hf::Picture shop = camera.shot();
    EXPECT_TRUE(ScreenshotCamera::onScreen(rect(close)));
    EXPECT_FALSE(ScreenshotCamera::overlap(rect(close), rect(gear)));
    EXPECT_GT(camera.drawnShare("Canvas/" + close, shop), 0.5f);
    // The gear still shows, dimmed, beside the close button.
    EXPECT_GT(camera.drawnShare("Canvas/" + gear, shop), 0.3f);

    auto tap = [&](hf::Vec2 at) {
        h.engine().input().fingerDown(at);
        h.step();
        h.engine().input().fingerUp(at);
        h.step();
    };
    tap(rect(close).center());
    EXPECT_FALSE(shown("Shop"));
    EXPECT_FALSE(shown("OptionSlidePanel"));
    tap(rect(gear).center());
    EXPECT_TRUE(shown("OptionSlidePanel"));
}

TEST_F(MenuScreens, DiamondPackPricesSitOnTheirCardsPriceBand) {
    open();
    ASSERT_TRUE(click("SafeArea/TopBar/CoinBox/CoinPlusBt"));
    h.stepSeconds(0.5f);
    ASSERT_TRUE(click("Shop/Box/DiaTabBt"));
    h.stepSeconds(0.2f);
    const hf::Picture shop = camera.save("menu_shop_diamond_prices");
    auto luminance = [&](int x, int yFromBottom) {
        const std::uint8_t* p = shop.pixel(x, shop.height - 1 - yFromBottom);
        return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
    };
    for (int i = 1; i <= 6; ++i) {
        const std::string pack = "Shop/Box/DiaTap/BuyDia" + std::to_string(i);
        const hf::UiRect card = rect(pack), cost = rect(pack + "/Cost");
        // The card's lower half, in a column left of the price's letters: the dark band is the
        // price's backing; its middle must be the price text's middle.
        const int x = static_cast<int>(card.min.x + card.size.x * 0.2f);
        const int top = static_cast<int>(card.min.y + card.size.y * 0.5f), bottom = static_cast<int>(card.min.y) + 4;
        float darkest = 255, lightest = 0;
        for (int y = bottom; y < top; ++y) {
            darkest = std::min(darkest, luminance(x, y));
            lightest = std::max(lightest, luminance(x, y));
        }
        ASSERT_GT(lightest - darkest, 40.0f) << pack << ": no price band drawn";
        // The longest run of dark rows (the card's own edge below it is a short one).
        int lo = -1, hi = -1;
        for (int y = bottom, runStart = -1; y <= top; ++y) {
            const bool dark = y < top && luminance(x, y) < (darkest + lightest) * 0.5f;
            if (dark && runStart < 0) runStart = y;
            if (!dark && runStart >= 0) {
                if (y - runStart > hi - lo) lo = runStart, hi = y - 1;
                runStart = -1;
            }
        }
        const float bandMiddle = (lo + hi) * 0.5f, textMiddle = cost.min.y + cost.size.y * 0.5f;
        EXPECT_NEAR(textMiddle, bandMiddle, 4.0f) << pack << ": the price is off its band";
    }
}

TEST_F(MenuScreens, DailyRewardPopup) {
    const hf::LocalTime yesterday = h.clock().now().plusSeconds(-86400);
    store.iRecentDay = yesterday.day;
    store.iRecentMonth = yesterday.month;
    store.iRecentYear = yesterday.year;
    store.iEveryDay = 3;
    open();
    h.stepSeconds(2.5f);  // the stamps settle
    hf::Picture daily = camera.save("menu_daily");
    ASSERT_TRUE(shown("EveryDayPopup/Box"));
    EXPECT_TRUE(ScreenshotCamera::onScreen(rect("EveryDayPopup/Box")));
    EXPECT_GT(camera.drawnShare("Canvas/EveryDayPopup/Box", daily), 0.5f);
    EXPECT_GT(camera.drawnShare("Canvas/EveryDayPopup/Box/Day3/Stamp", daily), 0.2f);
}

TEST_F(MenuScreens, GiftOpeningRewardAndHostRewardPanel) {
    h.clock().set({2026, 6, 15, 10, 0, 0});
    store.bIsGiftTime = true;
    open();
    hf::Picture before = camera.shot();
    ASSERT_TRUE(click("SafeArea/BottomBar/Gift/GiftRecvBt"));
    h.stepSeconds(0.8f);  // the box has grown to its size
    hf::Picture opening = camera.save("menu_gift_opening");
    expectNewOver(before, opening, "GiftRewardPanel/GiftOpenAnim");
    h.stepSeconds(1.2f);  // the opening animation plays out
    hf::Picture reward = camera.save("menu_gift_reward");
    expectNewOver(before, reward, "GiftRewardPanel/GiftRewardPopup");
    ASSERT_TRUE(click("GiftRewardPanel/GiftRewardPopup/OkBt"));
    h.stepSeconds(0.5f);

    before = camera.shot();
    menu().ShowRewardPanel();
    h.stepSeconds(0.5f);
    expectNewOver(before, camera.save("menu_host_reward"), "RewardPanel/Box");
}

// The panels the host opens: a board with its lines, the name entry; and a notice line.
TEST_F(MenuScreens, BoardViewNameEntryAndANotice) {
    open();
    hf::Picture before = camera.shot();
    menu().BoardViewShow(
        "ACHIEVEMENTS|Open court 2 \u2014 done|Open court 3 \u2014 not yet|Open court 4 \u2014 not yet|Open court 5 "
        "\u2014 not yet|Open court 6 \u2014 not yet|100 clean shots \u2014 not yet|1,000 clean shots \u2014 not "
        "yet|10,000 clean shots \u2014 12 / 10,000|First versus win \u2014 done|51 versus wins \u2014 not yet|101 "
        "versus wins \u2014 not yet|1,000 versus wins \u2014 1 / 1,000");
    h.stepSeconds(0.2f);
    hf::Picture board = camera.save("menu_board_view");
    expectNewOver(before, board, "BoardView/Box");
    for (int row = 1; row <= 12; ++row) {
        const std::string path = "BoardView/Box/Row" + std::to_string(row);
        EXPECT_GT(camera.drawnShare("Canvas/" + path, board), 0.05f) << path;
        EXPECT_FALSE(ScreenshotCamera::overlap(rect(path), rect("BoardView/Box/CloseBt"))) << path;
    }
    ASSERT_TRUE(click("BoardView/Box/CloseBt"));

    before = camera.shot();
    menu().NameEntryShow("Robin");
    h.stepSeconds(0.2f);
    hf::Picture name = camera.save("menu_name_entry");
    expectNewOver(before, name, "NameEntry/Box");
    EXPECT_GT(camera.drawnShare("Canvas/NameEntry/Box/Field/Text", name), 0.03f);
    ASSERT_TRUE(click("NameEntry/Box/CancelBt"));

    game::NoticeBanner::Show(h.scene(), "Copied to the clipboard: My best in Hoopflick: 1,234 points.");
    h.step(5);
    hf::Picture notice = camera.save("menu_notice");
    EXPECT_GT(camera.drawnShare("Canvas/NoticeBanner/NoticeLine", notice), 0.5f);
    EXPECT_TRUE(ScreenshotCamera::onScreen(rect("NoticeBanner/NoticeLine")));
    EXPECT_FALSE(ScreenshotCamera::overlap(rect("NoticeBanner/NoticeLine"), rect("SafeArea/TopBar")));
}

// The NEED COINS popup: its question stands clear of the coins under the frame's banner.
TEST_F(MenuScreens, NeedCoinsPopupTextClearOfItsPictures) {
    store.iCoin = 10;
    open();
    menu().ShowStage_2_Popup();
    h.step();
    hf::Picture before = camera.shot();
    ASSERT_TRUE(click("ChallengePopup/Box/UnlockView/UnlockBt"));
    h.stepSeconds(0.3f);
    hf::Picture shot = camera.save("menu_need_coins");
    expectNewOver(before, shot, "GoShopPopup/Box");
    const hf::UiRect box = rect("GoShopPopup/Box"), question = rect("GoShopPopup/Box/Text");
    constexpr float kCoinsBottomFromTop = 104 + 15;  // the coin row drawn in the frame's picture
    EXPECT_LT(question.max().y, box.max().y - kCoinsBottomFromTop);
    EXPECT_FALSE(ScreenshotCamera::overlap(question, rect("GoShopPopup/Box/OkBt")));
    EXPECT_GT(camera.drawnShare("Canvas/GoShopPopup/Box/Text", shot), 0.05f);
}

}  // namespace menu_test
