// Records reported when the menu opens, the two side menus and their buttons' host messages.

#include "MenuFixture.h"
#include "engine/ui/RectTransform.h"

namespace menu_test {

namespace {
// Both prefixes end in a slash because the tests append a bare button name, so kAccount + "SignBt"
// becomes a full object path.
const std::string kAccount = "GoogleSlidePanel/Slide/";
const std::string kOption = "OptionSlidePanel/Slide/";
}  // namespace

using SideMenu = MenuFixture;

TEST_F(SideMenu, OpeningReportsRecordsAndRaisesTheBestCoinCount) {
    // The coins start above the stored best, so opening the menu has to raise iMaxCoin from 300 to
    // 5000 and save it.
    store.iCoin = 5000;
    store.iMaxCoin = 300;
    // The two stage scores are reported as one sum: 40 + 2 gives the 42 in "304|42|0".
    store.iStageOneMaxScore = 40;
    store.iStageFourMaxScore = 2;
    store.iToTalCleanShot = 1000;
    store.iMultiPlayWinCount = 51;
    // Clearing just before the load leaves sent() with nothing but what opening the menu sends.
    link->clear();
    h.load(game::Scene_MainMenu);
    h.step();
    EXPECT_EQ(store.iMaxCoin, 5000);
    EXPECT_EQ(saved("maxCoin"), "5000");
    // The whole list is compared, so order counts and so does absence: 1000 clean shots send 305|6
    // but not 305|5, and 51 wins send 305|9 but not 305|10.
    EXPECT_EQ(sent(), (std::vector<std::string>{"301|5000|0", "304|42|0", "303|1000|0", "302|51|0", "305|6|0",
                                                "305|7|1000", "305|8|0", "305|9|0", "305|11|51"}));
}

struct RecordCase {
    int cleanShots;
    int wins;
    std::vector<std::string> achievements;
};

class SideMenuRecords : public MenuFixture, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(SideMenuRecords, SendTheAchievementsTheirConditionsAllow) {
    // Here the coins stay below the best, the opposite of the test above, so iMaxCoin must keep
    // its 300.
    store.iCoin = 200;
    store.iMaxCoin = 300;
    store.iToTalCleanShot = GetParam().cleanShots;
    store.iMultiPlayWinCount = GetParam().wins;
    link->clear();
    h.load(game::Scene_MainMenu);
    h.step();
    EXPECT_EQ(store.iMaxCoin, 300);
    std::vector<std::string> achievements;
    for (const std::string& s : sent())
        if (s.rfind("305|", 0) == 0) achievements.push_back(s);
    EXPECT_EQ(achievements, GetParam().achievements);
    // This rules out the current coin count being reported as the best; it does not check what
    // else may be sent under 301.
    EXPECT_FALSE(wasSent("301|200|0"));
}

// The rows sit on both sides of each limit. 305|5 is absent at 99 clean shots and present at 100
// and 999; 305|8 needs one win, 305|9 more than 50 and 305|10 more than 100. 305|7 and 305|11 come
// in each row and carry the running totals.
INSTANTIATE_TEST_SUITE_P(Thresholds, SideMenuRecords,
                         ::testing::Values(RecordCase{99, 0, {"305|7|99", "305|11|0"}},
                                           RecordCase{100, 1, {"305|5|0", "305|7|100", "305|8|0", "305|11|1"}},
                                           RecordCase{999, 50, {"305|5|0", "305|7|999", "305|8|0", "305|11|50"}},
                                           RecordCase{
                                               5, 101, {"305|7|5", "305|8|0", "305|9|0", "305|10|0", "305|11|101"}},
                                           RecordCase{5, 100, {"305|7|5", "305|8|0", "305|9|0", "305|11|100"}}));

TEST_F(SideMenu, ButtonsSendTheirHostMessages) {
    // The language code shows up again as the middle field of the Facebook message, "101|4|0".
    store.iLanguageCode = 4;
    open();
    h.click("SafeArea/TopBar/GoogleSlideBt");
    h.stepSeconds(1.0f);
    const std::pair<std::string, std::string> account[] = {{"AchieveBt", "107|0|0"},
                                                           {"LeaderBoardBt", "108|0|0"},
                                                           {"YoutubeBt", "102|0|0"},
                                                           {"FacebookBt", "101|4|0"},
                                                           {"SignBt", "104|0|0"}};
    for (const auto& [bt, message] : account) {
        // Emptied for each button, so the one-element comparison also catches a click that sends a
        // second message.
        link->clear();
        ASSERT_TRUE(h.click(kAccount + bt)) << bt;
        EXPECT_EQ(sent(), std::vector<std::string>{message}) << bt;
    }
    // The account menu is closed and given a second to leave before the option menu is opened.
    h.click("GoogleSlidePanel/SlideGoogleBt");
    h.stepSeconds(1.0f);
    h.click("SafeArea/TopBar/OptionSlideBt");
    h.stepSeconds(1.0f);
    const std::pair<std::string, std::string> option[] = {
        {"ReviewBt", "106|0|0"}, {"ShareBt", "112|0|0"}, {"HelpBt", "111|0|0"}};
    for (const auto& [bt, message] : option) {
        link->clear();
        // Sounds are cleared as well, so the count of one belongs to this click and not to the
        // previous button.
        audio().clear();
        ASSERT_TRUE(h.click(kOption + bt)) << bt;
        EXPECT_EQ(sent(), std::vector<std::string>{message}) << bt;
        EXPECT_EQ(plays("Audio/1"), 1) << bt;
    }
}

TEST_F(SideMenu, MoreGamesWithoutAWallStaysOnTheMenu) {
    open();
    menu().MoreGameCall();
    EXPECT_EQ(sent(), (std::vector<std::string>{"123|0|0", "115|0|0"}));
    // A scene change might take effect only on a later step, so the test steps once and then also
    // checks that none is still pending.
    h.step();
    EXPECT_EQ(h.engine().scenes().current(), game::Scene_MainMenu);
    EXPECT_FALSE(h.engine().scenes().pending());
}

TEST_F(SideMenu, AccountSlideComesInFromTheLeftAndGoesOut) {
    open();
    ASSERT_TRUE(h.click("SafeArea/TopBar/GoogleSlideBt"));
    auto* rect = object("GoogleSlidePanel/Slide")->getComponent<hf::RectTransform>();
    // Taken from the slide's own width, so the expected place follows a change of its size.
    const float inPlace = rect->sizeDelta.x / 2 + 50;
    // Read before any step has run, when the slide must still be left of its final place.
    EXPECT_LT(rect->anchoredPosition.x, inPlace);
    h.stepSeconds(1.0f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, inPlace);
    EXPECT_TRUE(h.shown("GoogleSlidePanel/SlideGoogleBt"));

    // Its open button while it is out starts the slide-out; the slide is not started again.
    ASSERT_TRUE(h.click("SafeArea/TopBar/GoogleSlideBt"));
    // The close button disappears at once, while the panel itself is checked as hidden only after
    // the slide has had its second to leave.
    EXPECT_FALSE(h.shown("GoogleSlidePanel/SlideGoogleBt"));
    h.stepSeconds(1.0f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, -0.34f * 720);
    EXPECT_FALSE(h.shown("GoogleSlidePanel"));

    h.click("SafeArea/TopBar/GoogleSlideBt");
    h.stepSeconds(1.0f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, inPlace);
}

TEST_F(SideMenu, AccountSlideVersusShortcutIsGreyWhileTheVersusWindowShows) {
    open();
    menu().GoogleSlideAppear();
    h.stepSeconds(1.0f);
    // Checked first with no versus window open, so the grey state below can be put down to that
    // window.
    EXPECT_TRUE(tappable(kAccount + "MultiBt"));
    menu().GoogleSlideDisAppear();
    h.stepSeconds(1.0f);
    h.click("SafeArea/Tabs/MultiTabBt");
    menu().GoogleSlideAppear();
    h.step();
    EXPECT_FALSE(tappable(kAccount + "MultiBt"));
    EXPECT_EQ(object(kAccount + "MultiBt")->getComponent<hf::Image>()->color, (hf::Color{0.4f, 0.4f, 0.4f, 1}));
}

TEST_F(SideMenu, OptionSlideComesInFromTheRightWithoutAConsentButton) {
    open();
    ASSERT_TRUE(h.click("SafeArea/TopBar/OptionSlideBt"));
    EXPECT_EQ(channel().reportedStates().back(), 6);
    auto* rect = object("OptionSlidePanel/Slide")->getComponent<hf::RectTransform>();
    h.stepSeconds(1.0f);
    // The resting places mirror each other around zero: a slide 400 wide would rest at -200 when
    // in and at 200 when out, moving by its full width.
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, -rect->sizeDelta.x / 2);
    EXPECT_FALSE(h.shown(kOption + "GdprBt"));
    h.click("OptionSlidePanel/SlideGoogleBt");
    h.stepSeconds(1.0f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, rect->sizeDelta.x / 2);
    EXPECT_FALSE(h.shown("OptionSlidePanel"));
}

TEST_F(SideMenu, ConsentButtonShowsTheConsentPopup) {
    open();
    // The handler is called directly because the option slide does not show this button, as the
    // test above checks.
    menu().GdprButton();
    h.step();
    EXPECT_TRUE(h.shown("GdprPopup"));
}

TEST_F(SideMenu, SignInPictureFollowsTheHost) {
    open();
    menu().GoogleSlideAppear();
    h.step();
    EXPECT_TRUE(h.shown(kAccount + "SignBt/SignIn"));
    EXPECT_FALSE(h.shown(kAccount + "SignBt/SignOut"));
    // The host's answer takes the route of a real one, by object name, method name and text
    // argument; "1" switches the picture to SignOut.
    bridge.entryPoints().invoke(h.scene(), {"hNetworkMessage", "GoogleSignResult", "1"});
    h.step();
    EXPECT_FALSE(h.shown(kAccount + "SignBt/SignIn"));
    EXPECT_TRUE(h.shown(kAccount + "SignBt/SignOut"));
}

}  // namespace menu_test

namespace menu_test {

// Slid in, each side menu meets its own screen edge and runs the screen's full height: no strip
// of the menu behind shows beside it.
TEST_F(SideMenu, SlidInMenusMeetTheirScreenEdges) {
    open();
    struct Case {
        const char* opener;
        const char* closer;
        const char* slide;
        bool fromLeft;
    };
    for (const Case& c :
         {Case{"SafeArea/TopBar/GoogleSlideBt", "GoogleSlidePanel/SlideGoogleBt", "GoogleSlidePanel/Slide", true},
          Case{"SafeArea/TopBar/OptionSlideBt", "OptionSlidePanel/SlideGoogleBt", "OptionSlidePanel/Slide", false}}) {
        ASSERT_TRUE(h.click(c.opener)) << c.opener;
        h.stepSeconds(1.0f);
        // World corners are compared rather than anchoredPosition, so one check against the 720 by
        // 1280 screen serves both menus whatever their anchors.
        const hf::UiRect r = object(c.slide)->getComponent<hf::RectTransform>()->worldRect();
        if (c.fromLeft)
            EXPECT_NEAR(r.min.x, 0.0f, 0.5f) << c.slide;
        else
            EXPECT_NEAR(r.max().x, 720.0f, 0.5f) << c.slide;
        EXPECT_NEAR(r.min.y, 0.0f, 0.5f) << c.slide;
        EXPECT_NEAR(r.max().y, 1280.0f, 0.5f) << c.slide;
        ASSERT_TRUE(h.click(c.closer)) << c.closer;
        // Lets this menu finish leaving before the next round opens the other one.
        h.stepSeconds(1.0f);
    }
}

}  // namespace menu_test
