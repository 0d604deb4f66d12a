// Every button of the main menu's side menus gives the player a visible answer, with the real
// desktop host answering (its browser, clipboard and help page replaced by recorders); the back
// key closes the panel on top first; rewards, purchases and unlocks say what they gave.

#include <gtest/gtest.h>

#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "game/menu/BoardView.h"
#include "game/menu/MenuFixture.h"
#include "game/menu/NameEntry.h"
#include "game/menu/NoticeBanner.h"
#include "game/state/LocalSettings.h"
#include "host/HostSetup.h"

namespace menu_test {

namespace {

constexpr const char* kAccount = "GoogleSlidePanel/Slide/";
constexpr const char* kOptions = "OptionSlidePanel/Slide/";

class MenuAnswers : public MenuFixture {
protected:
    MenuAnswers() {
        h.engine().settings().setString(host::DesktopHostOptions::kPlayerNameKey, "Sam");
        desktop = host::HostSetup::attachDesktop(h.engine(), link, [this](host::DesktopHost::Platform& p) {
            p.openUrl = [this](const std::string& url) {
                opened.push_back(url);
                return true;
            };
            p.share = [this](const std::string& text) {
                shared.push_back(text);
                return 1;
            };
            p.openHelp = [this] {
                ++helpOpened;
                return true;
            };
        });
        h.stepSeconds(0.5f);  // the host's start-up answers
    }
    std::string notice() { return h.scene().findObjectOfType<game::NoticeBanner>()->current(); }
    // Opens the slide that holds `button` and taps it; then runs a little for the host to answer.
    void press(const std::string& button) {
        const bool account = button.rfind(kAccount, 0) == 0;
        // A slide's own button closes it when it is out: open it only when it is not.
        if (account && !shown("GoogleSlidePanel")) menu().GoogleSlideAppear();
        if (!account && !shown("OptionSlidePanel")) menu().OptionSlideAppear();
        h.stepSeconds(0.5f);
        ASSERT_TRUE(click(button)) << button;
        h.stepSeconds(0.2f);
    }

    std::shared_ptr<host::DesktopHost> desktop;
    std::vector<std::string> opened, shared;
    int helpOpened = 0;
};

TEST_F(MenuAnswers, EveryAccountAndSettingsButtonAnswersVisibly) {
    open();
    // Buttons whose answer is a notice line.
    struct Notice {
        std::string button, notice;
    };
    const Notice notices[] = {
        {std::string(kAccount) + "YoutubeBt", "VIDEOS: no address is set (host.link.youtube)"},
        {std::string(kAccount) + "FacebookBt", "COMMUNITY: no address is set (host.link.facebook)"},
        {std::string(kOptions) + "ReviewBt", "RATE US: no address is set (host.link.review)"},
        {std::string(kOptions) + "MoreGameBt", "MORE GAMES: no address is set (host.link.moregames)"},
        {std::string(kOptions) + "HelpBt", "HELP: how to play, opened in the browser"},
    };
    for (const Notice& n : notices) {
        SCOPED_TRACE(n.button);
        press(n.button);
        EXPECT_EQ(notice(), n.notice);
        h.stepSeconds(3);  // the line has gone
    }
    EXPECT_EQ(helpOpened, 1);

    // SHARE: the best score on the clipboard.
    press(std::string(kOptions) + "ShareBt");
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_NE(shared[0].find("points"), std::string::npos);
    EXPECT_EQ(notice(), "Copied to the clipboard: " + shared[0]);
    h.stepSeconds(3);

    // LEADERBOARD and ACHIEVEMENTS: the local record on the board view.
    press(std::string(kAccount) + "LeaderBoardBt");
    auto* board = h.scene().findObjectOfType<game::BoardView>(true);
    ASSERT_TRUE(board->shown());
    EXPECT_EQ(text("BoardView/Box/Title"), "LEADERBOARDS (THIS DEVICE)");
    EXPECT_EQ(text("BoardView/Box/Row1").rfind("Challenge score: ", 0), 0u);
    ASSERT_TRUE(click("BoardView/Box/CloseBt"));
    EXPECT_FALSE(board->shown());
    press(std::string(kAccount) + "AchieveBt");
    ASSERT_TRUE(board->shown());
    EXPECT_EQ(text("BoardView/Box/Title"), "ACHIEVEMENTS");
    EXPECT_EQ(text("BoardView/Box/Row12"), "1,000 versus wins \u2014 0 / 1,000");
    ASSERT_TRUE(click("BoardView/Box/CloseBt"));
    EXPECT_TRUE(opened.empty());  // no match server: nothing in the browser

    // FREE GEMS: the sandbox video plays and pays.
    const int diamonds = store.iDiamond;
    press(std::string(kAccount) + "RewardBt");
    EXPECT_EQ(notice(), "Sandbox video playing\u2026");
    h.stepSeconds(2.5f);
    EXPECT_EQ(store.iDiamond, diamonds + 30);
    EXPECT_EQ(notice(), "+30 DIAMONDS");
}

TEST_F(MenuAnswers, SignInSetsTheNameTheHostKeeps) {
    open();
    press(std::string(kAccount) + "SignBt");
    auto* entry = h.scene().findObjectOfType<game::NameEntry>(true);
    ASSERT_TRUE(entry->shown());
    EXPECT_EQ(entry->name(), "Sam");
    hf::Input& in = h.engine().input();
    for (int i = 0; i < 3; ++i) in.pressBackspace();
    in.typeText("Kim\x07 Lee, the very first");  // control characters are dropped, the rest cut
    h.step();
    EXPECT_EQ(entry->name(), "Kim Lee, the");
    in.pressEnter();
    h.stepSeconds(0.2f);
    EXPECT_FALSE(entry->shown());
    EXPECT_EQ(store.sMyName, "Kim Lee, the");
    EXPECT_TRUE(store.bIsGoogleSign);
    EXPECT_TRUE(shown(std::string(kAccount) + "SignBt/SignOut"));
    EXPECT_EQ(notice(), "Signed in as Kim Lee, the");
    EXPECT_EQ(h.engine().settings().getString(host::DesktopHostOptions::kPlayerNameKey), "Kim Lee, the");
    // An empty name is not taken; cancel closes.
    press(std::string(kAccount) + "SignBt");
    for (int i = 0; i < 20; ++i) in.pressBackspace();
    h.step();
    ASSERT_TRUE(click("NameEntry/Box/OkBt"));
    EXPECT_TRUE(entry->shown());
    ASSERT_TRUE(click("NameEntry/Box/CancelBt"));
    EXPECT_FALSE(entry->shown());
}

TEST_F(MenuAnswers, BackClosesThePanelOnTopAndAsksToQuitOnlyOnTheBareMenu) {
    open();
    auto back = [&] {
        h.engine().input().pressBack();
        h.stepSeconds(0.5f);
    };
    menu().OptionSlideAppear();
    h.stepSeconds(0.5f);
    menu().GdprButton();  // the consent button shows only where consent applies; its handler opens it
    h.step();
    ASSERT_TRUE(shown("GdprPopup"));
    back();  // the consent popup over the option slide
    EXPECT_FALSE(shown("GdprPopup"));
    EXPECT_TRUE(shown("OptionSlidePanel"));
    back();  // the slide
    EXPECT_FALSE(shown("OptionSlidePanel"));
    EXPECT_FALSE(shown("QuitPopup"));
    menu().ShopOpen(0);
    h.step();
    back();
    EXPECT_FALSE(shown("Shop"));
    EXPECT_FALSE(shown("QuitPopup"));
    menu().BoardViewShow("TITLE|a line");
    h.step();
    back();
    EXPECT_FALSE(shown("BoardView"));
    back();  // the bare menu
    EXPECT_TRUE(shown("QuitPopup"));
    back();
    EXPECT_FALSE(shown("QuitPopup"));
}

TEST_F(MenuAnswers, RewardsPurchasesAndUnlocksSayWhatTheyGave) {
    store.iDiamond = 5000;
    store.iCoin = 6000;
    open();
    menu().BuyCoin_1();
    h.step();
    EXPECT_EQ(notice(), "+10,000 COINS");
    h.stepSeconds(3);
    menu().BuyUpBalls();
    h.step();
    EXPECT_EQ(notice(), "BALLS UPGRADED TO LEVEL 1");
    h.stepSeconds(3);
    menu().ShowStage_2_Popup();
    menu().OpenChallengStage();
    h.step();
    EXPECT_EQ(notice(), "STAGE 2 OPENED");
    h.stepSeconds(3);
    // The second diamond pack buys too, through the sandbox, and says so.
    menu().ShopOpen(0);
    h.step();
    ASSERT_TRUE(click("Shop/Box/DiaTap/BuyDia2"));
    h.step();
    EXPECT_EQ(notice(), "Sandbox purchase \u2014 no money is taken");
    h.stepSeconds(3);
    EXPECT_EQ(store.iDiamond, 5000 - 200 - 1000 + 1250);
    EXPECT_EQ(notice(), "+1,250 DIAMONDS");
    EXPECT_EQ(text("Shop/Box/DiaTap/BuyDia2/Cost"), "$0.99");
    EXPECT_EQ(text("Shop/Box/DiaTap/StoreNote"), host::DesktopHost::kSandboxNote);
}

TEST_F(MenuAnswers, TheVibrationSwitchShowsWhereTheDeviceVibrates) {
    open();
    EXPECT_FALSE(shown(std::string(kOptions) + "VibrateBt"));  // the desktop has no vibration
    h.engine().device().overrideVibration(true);
    open();
    menu().OptionSlideAppear();
    h.stepSeconds(0.5f);
    ASSERT_TRUE(shown(std::string(kOptions) + "VibrateBt"));
    EXPECT_EQ(sprite(std::string(kOptions) + "VibrateBt"), game::StageSelectManager::kVibrateOnPicture);
    ASSERT_TRUE(click(std::string(kOptions) + "VibrateBt"));
    EXPECT_FALSE(game::LocalSettings::vibrationOn(h.engine().settings()));
    EXPECT_EQ(sprite(std::string(kOptions) + "VibrateBt"), game::StageSelectManager::kVibrateOffPicture);
    const int before = h.engine().device().vibrations();
    ASSERT_TRUE(click(std::string(kOptions) + "VibrateBt"));
    EXPECT_TRUE(game::LocalSettings::vibrationOn(h.engine().settings()));
    EXPECT_EQ(h.engine().device().vibrations(), before + 1);  // a taste of it
}

}  // namespace

}  // namespace menu_test
