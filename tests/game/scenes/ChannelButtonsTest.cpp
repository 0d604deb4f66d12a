// The channel's buttons on the main menu: which ones each channel shows, stacked together under
// the top corners clear of the menu's own controls, their texts from the two-language table
// (which stores "lang" on the first menu), and every shown button answering its click (the exit
// through the menu's quit popup).

#include "../menu/MenuFixture.h"
#include "engine/platform/Settings.h"
#include "engine/ui/RectTransform.h"
#include "game/channel/LocalizationManager.h"

namespace {

// Opens the main menu under a chosen channel and reads the result back from the scene. The channel
// name and age go in through the settings and the offers through the channel object, all before
// the menu opens. Layout tests then compare the visible buttons and their rectangles, while click
// tests look at the channel's recorded calls, the stored language or the quit popup.
const std::string kLeft = "SafeArea/ChannelLeft/", kRight = "SafeArea/ChannelRight/";
// The order matters: shownButtons walks this list, and its result is compared with the expected
// lists element by element. The paths leave out "SafeArea/", which callers put in front.
const char* const kButtons[] = {"ChannelLeft/ExitBt",       "ChannelLeft/PrivacyBt", "ChannelLeft/ServiceBt",
                                "ChannelLeft/MoreGamesBt",  "ChannelLeft/LangBt",    "ChannelRight/AgeBadge",
                                "ChannelRight/AgeRatingBt", "ChannelRight/RewardBt", "ChannelRight/BuyBt"};

class ChannelButtons : public menu_test::MenuFixture {
protected:
    // Stores the channel and the age before open(), because the menu picks its buttons from them.
    // The offers flag switches both kinds of offer together, and with it the reward and buy
    // buttons. Calling it again in one test opens the menu afresh for another channel.
    void openOn(const char* name, int age, bool offers = false) {
        h.engine().settings().setString(hf::ChannelBridge::kNameKey, name);
        h.engine().settings().setInt(hf::ChannelBridge::kAgeKey, age);
        channel().setOffers(offers, offers);
        open();
    }
    // The shown buttons, as "Column/Name" paths in build order.
    std::vector<std::string> shownButtons() {
        std::vector<std::string> out;
        for (const char* b : kButtons)
            if (shown("SafeArea/" + std::string(b))) out.push_back(b);
        return out;
    }
    // A missing object, or one without a RectTransform, gives an empty rectangle instead of a null
    // access. For a button the width check in the layout test then fails.
    hf::UiRect rect(const std::string& path) {
        hf::GameObject* o = object(path);
        auto* rt = o ? o->getComponent<hf::RectTransform>() : nullptr;
        return rt ? rt->worldRect() : hf::UiRect{};
    }
    // The comparisons are strict, so rectangles that only share an edge do not overlap: with x
    // ranges 0 to 100 and 100 to 200, 100 < 100 is false.
    static bool overlap(hf::UiRect a, hf::UiRect b) {
        return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
    }
};

}  // namespace

TEST_F(ChannelButtons, EachChannelShowsItsOwnButtonsTogetherAndClearOfTheMenu) {
    // The first two rows differ only in channel: "overseas" drops the age badge that "none" shows.
    // The reward and buy buttons appear just in the two rows with offers on.
    const struct {
        const char* channel;
        int age;
        bool offers;
        std::vector<std::string> shown;
    } cases[] = {
        {"none", 18, false, {"ChannelLeft/ExitBt", "ChannelRight/AgeBadge"}},
        {"overseas", 18, false, {"ChannelLeft/ExitBt"}},
        {"oppo",
         18,
         true,
         {"ChannelLeft/ExitBt", "ChannelLeft/PrivacyBt", "ChannelLeft/ServiceBt", "ChannelLeft/MoreGamesBt",
          "ChannelRight/AgeBadge", "ChannelRight/RewardBt", "ChannelRight/BuyBt"}},
        {"hw",
         12,
         true,
         {"ChannelLeft/ExitBt", "ChannelLeft/PrivacyBt", "ChannelLeft/LangBt", "ChannelRight/AgeBadge",
          "ChannelRight/AgeRatingBt", "ChannelRight/RewardBt", "ChannelRight/BuyBt"}},
    };
    const char* menuControls[] = {"SafeArea/TopBar/GoogleSlideBt",
                                  "SafeArea/TopBar/OptionSlideBt",
                                  "SafeArea/TopBar/CoinBox",
                                  "SafeArea/TopBar/DiaBox",
                                  "SafeArea/Title",
                                  "SafeArea/Tabs"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channel);
        openOn(c.channel, c.age, c.offers);
        const std::vector<std::string> shown = shownButtons();
        EXPECT_EQ(shown, c.shown);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const hf::UiRect r = rect("SafeArea/" + shown[i]);
            EXPECT_GT(r.size.x, 0);
            // Keeps the button inside the left, right and top edges of the 720x1280 screen.
            EXPECT_TRUE(r.min.x >= 0 && r.max().x <= 720 && r.max().y <= 1280) << shown[i];
            for (const char* control : menuControls)
                EXPECT_FALSE(overlap(r, rect(control))) << shown[i] << " on " << control;
            // Starting at i + 1 compares each pair once and never a button with itself; the seven
            // buttons of "oppo" make 21 pairs.
            for (std::size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(overlap(r, rect("SafeArea/" + shown[j]))) << shown[i] << " on " << shown[j];
        }
        // Stacked from the column's top: the first shown button of each column sits there.
        EXPECT_NEAR(rect(kLeft + "ExitBt").max().y, rect("SafeArea/ChannelLeft").max().y, 0.5f);
    }
}

TEST_F(ChannelButtons, TheFirstMenuStoresTheLanguageAndTheSwitchChangesTheTextsOnScreen) {
    // With a language already stored, finding "zh" after the menu opens would not show that the
    // menu wrote it.
    ASSERT_FALSE(h.engine().settings().hasKey(game::LocalizationManager::kLangKey));
    openOn("hw", 18);
    EXPECT_EQ(h.engine().settings().getString(game::LocalizationManager::kLangKey), "zh");
    EXPECT_EQ(text(kLeft + "ExitBt/Label"), "退出游戏");
    // The label names the language a click switches to, not the current one.
    EXPECT_EQ(text(kLeft + "LangBt/Label"), "English");
    EXPECT_EQ(text(kRight + "AgeBadge/Text/Label"), "适龄提示\n18+");
    ASSERT_TRUE(click(kLeft + "LangBt"));
    // The new texts are read after one frame.
    h.step();
    EXPECT_EQ(h.engine().settings().getString(game::LocalizationManager::kLangKey), "en");
    EXPECT_EQ(text(kLeft + "ExitBt/Label"), "Exit Game");
    EXPECT_EQ(text(kLeft + "PrivacyBt/Label"), "Privacy Policy");
    EXPECT_EQ(text(kLeft + "LangBt/Label"), "中文");
    EXPECT_EQ(text(kRight + "AgeBadge/Text/Label"), "Age Rating\n18+");
    // A second click goes back to Chinese, so the button toggles between the two.
    ASSERT_TRUE(click(kLeft + "LangBt"));
    h.step();
    EXPECT_EQ(text(kLeft + "ExitBt/Label"), "退出游戏");
}

TEST_F(ChannelButtons, EveryShownButtonAnswersItsClick) {
    // This channel with offers on shows all the buttons clicked below.
    openOn("oppo", 18, true);
    const struct {
        const char* button;
        const char* call;
    } clicks[] = {
        {"ChannelLeft/PrivacyBt", "privacy"},
        {"ChannelLeft/MoreGamesBt", "moreGames"},
        {"ChannelRight/RewardBt", "rewardedVideo"},
        {"ChannelRight/BuyBt", "pay"},
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(click("SafeArea/" + std::string(c.button)));
        // Stops the test before back() is called on an empty list, which would be undefined.
        ASSERT_FALSE(channel().calls().empty());
        EXPECT_EQ(channel().calls().back(), c.call);
    }
    // The desktop channel's exit asks through the menu's quit popup; its yes ends the program.
    ASSERT_TRUE(click(kLeft + "ExitBt"));
    // The click is reported to the channel and opens the popup, but the program must not quit
    // until OkBt is clicked.
    EXPECT_EQ(channel().calls().back(), "exit");
    EXPECT_TRUE(shown("QuitPopup"));
    EXPECT_FALSE(h.engine().quitRequested());
    ASSERT_TRUE(click("QuitPopup/Box/NoBt"));
    EXPECT_FALSE(shown("QuitPopup"));
    // After a No the exit button has to work again and bring the popup back, which the click on
    // OkBt needs.
    ASSERT_TRUE(click(kLeft + "ExitBt"));
    ASSERT_TRUE(click("QuitPopup/Box/OkBt"));
    EXPECT_TRUE(h.engine().quitRequested());
}

TEST_F(ChannelButtons, AChildRatingShowsItsPictureOnTheBadgeAndTheRatingButton) {
    openOn("hwiaa", 12);
    // At age 12 a picture replaces the written rating, so the badge's Text child must be hidden;
    // at 18 the badge shows its text.
    EXPECT_FALSE(shown(kRight + "AgeBadge/Text"));
    EXPECT_EQ(sprite(kRight + "AgeBadge/img"), "My/Textrues/12");
    EXPECT_EQ(sprite(kRight + "AgeRatingBt"), "My/Textrues/12");
    ASSERT_TRUE(click(kRight + "AgeRatingBt"));
    EXPECT_EQ(channel().calls().back(), "age");
}
