// Channel buttons: which buttons each channel shows, the age-rating badge and picture button,
// and the clicks forwarded to the channel bridge.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/ChannelBridge.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "game/channel/ButtonMgr.h"
#include "support/GameHarness.h"

namespace {

using BTN = game::ButtonMgr::BTN;
// A table of channel, age and offer cases is checked twice: straight against the static rule
// function, and through a built screen whose active flags are read back as the same kind of
// string. Later tests look at what the age badge and picture button display, and at the bridge
// calls that clicks cause. Channel name, age and offers have to be set before a screen is built,
// because the tests read visibility right after the build without stepping a frame. The array
// order must equal the enum's numeric order, since screens are filled in this order but looked up
// by enum value.
constexpr BTN kAll[] = {BTN::REWARD, BTN::ORDER, BTN::MOREGAME, BTN::YINSI, BTN::KEFU,
                        BTN::EXIT,   BTN::AGE,   BTN::LANG,     BTN::AgeBt};

// The expected string needs one character per entry of kAll, as the rule test indexes it without
// checking its length.
struct RuleCase {
    const char* channel;
    int age;
    bool offers;        // rewarded videos and purchases both offered
    const char* shown;  // per button in BTN order: REWARD ORDER MOREGAME YINSI KEFU EXIT AGE LANG AgeBt
};

// Rows for one channel at different ages isolate the age rule: "hw" gives 000101111 at 12 and
// 000101110 at 18, so only the last flag, AgeBt, drops out. "hwiaa" keeps it at 16 and loses it at
// 18.
const RuleCase kRuleCases[] = {
    {"xiaomi", 12, false, "000101100"},   {"oppo", 12, false, "001111100"},    {"vivo", 12, false, "000111100"},
    {"hw", 12, false, "000101111"},       {"hwedu", 12, false, "000111100"},   {"hwiaa", 12, false, "000101101"},
    {"overseas", 12, false, "000001000"}, {"none", 12, false, "000001100"},    {"hw", 18, false, "000101110"},
    {"hwiaa", 18, false, "000101100"},    {"hwiaa", 16, false, "000101101"},   {"hw", 8, true, "110101111"},
    {"none", 18, true, "110001100"},      {"overseas", 18, true, "110001000"}, {"oppo", 18, false, "001111100"},
};

TEST(ButtonMgrRules, EachChannelShowsItsButtons) {
    for (const RuleCase& c : kRuleCases)
        for (std::size_t i = 0; i < std::size(kAll); ++i)
            EXPECT_EQ(game::ButtonMgr::isShown(kAll[i], c.channel, c.age, c.offers, c.offers), c.shown[i] == '1')
                << c.channel << " age " << c.age << " button " << i;
    // The table passes one flag for both offers, so these two lines separate them: with videos
    // offered but not purchases, REWARD shows and ORDER stays hidden.
    EXPECT_TRUE(game::ButtonMgr::isShown(BTN::REWARD, "none", 18, true, false));
    EXPECT_FALSE(game::ButtonMgr::isShown(BTN::ORDER, "none", 18, true, false));
}

// A channel screen: one object per button kind, each with an image and a button; the AGE badge
// has its "Text" and "img" children.
struct ChannelScreen {
    explicit ChannelScreen(hf::Engine& e) : engine(e) {}
    hf::Engine& engine;
    // Borrowed pointers in kAll order; they dangle once the Canvas is destroyed, so a rebuilt
    // screen needs a new ChannelScreen.
    std::vector<hf::GameObject*> buttons;

    void build() {
        hf::Scene& s = engine.scene();
        auto& canvas = s.createObject("Canvas");
        canvas.addComponent<hf::Canvas>();
        // The badge's children are created after its ButtonMgr, so the build bracket stays open
        // until the whole tree exists.
        s.beginBuild();
        for (BTN kind : kAll) {
            auto& o = s.createObject("Bt" + std::to_string(static_cast<int>(kind)), &canvas);
            o.addComponent<hf::RectTransform>();
            o.addComponent<hf::Image>();
            o.addComponent<hf::Button>();
            o.addComponent<game::ButtonMgr>(kind);
            if (kind == BTN::AGE) {
                s.createObject("Text", &o).addComponent<hf::Text>("16+");
                s.createObject("img", &o).addComponent<hf::Image>();
            }
            buttons.push_back(&o);
        }
        s.endBuild();
    }
    // Works only after build(), and there is no range check. EXIT has the value 5 and so picks the
    // sixth object, named "Bt5".
    hf::GameObject& of(BTN kind) { return *buttons[static_cast<std::size_t>(kind)]; }
    std::string shown() {
        std::string out;
        // Reads the object's own flag, so a hidden parent would not change the result.
        for (hf::GameObject* b : buttons) out += b->activeSelf() ? '1' : '0';
        return out;
    }
};

// Must run before build(); both offers get the same value, as in the rule table.
void setChannel(hf::Engine& e, const char* name, int age, bool offers) {
    e.settings().setString(hf::ChannelBridge::kNameKey, name);
    e.settings().setInt(hf::ChannelBridge::kAgeKey, age);
    e.channel().setOffers(offers, offers);
}

TEST(ButtonMgrScreen, ButtonsAreShownByTheRulesWhenTheScreenIsCreated) {
    for (const RuleCase& c : kRuleCases) {
        // A new harness per row keeps the settings and objects of one channel out of the next.
        testing_support::GameHarness game;
        setChannel(game.engine(), c.channel, c.age, c.offers);
        ChannelScreen screen(game.engine());
        screen.build();
        EXPECT_EQ(screen.shown(), c.shown) << c.channel << " age " << c.age;
    }
}

TEST(ButtonMgrScreen, AdultRatingBadgeShowsItsText) {
    testing_support::GameHarness game;  // desktop defaults: "none", 18, no offers
    ChannelScreen screen(game.engine());
    screen.build();
    EXPECT_EQ(screen.shown(), "000001100");  // only EXIT and the AGE badge
    auto& badge = screen.of(BTN::AGE);
    // The badge displays one of its two children: rating 18 selects the text, while the child
    // ratings below select the picture.
    EXPECT_TRUE(badge.findChild("Text")->activeSelf());
    EXPECT_FALSE(badge.findChild("img")->activeSelf());
}

struct AgePictureTest : ::testing::Test {
    // Declared before the engine because members are initialised in order: the engine's
    // configuration reads this path, and the folder outlives the engine on destruction.
    testing_support::TempDir dir;
    hf::Engine engine{[this] {
        hf::EngineConfig c;
        c.dataDir = dir.path();
        c.cacheDir = dir.path() / "cache";
        c.assetDir = dir.path() / "assets";
        return c;
    }()};
    // Call this before build(). For age 12 the file is assets/My/Textrues/12.png, so the
    // subfolders have to be created first.
    void addPicture(int age) {
        auto file = dir.path() / "assets" / (game::ButtonMgr::agePicture(age) + ".png");
        std::filesystem::create_directories(file.parent_path());
        // The content is not a real image; the tests only look at the sprite name and the enabled
        // flag, which need the file to exist.
        std::ofstream(file) << "png";
    }
};

TEST_F(AgePictureTest, ChildRatingsShowTheRatingPicture) {
    addPicture(12);
    setChannel(engine, "hwiaa", 12, false);
    ChannelScreen screen(engine);
    screen.build();
    auto& picture = *screen.of(BTN::AgeBt).getComponent<hf::Image>();
    EXPECT_TRUE(screen.of(BTN::AgeBt).activeSelf());
    EXPECT_EQ(picture.sprite(), "My/Textrues/12");
    EXPECT_TRUE(picture.enabled());
    auto& badge = screen.of(BTN::AGE);
    EXPECT_FALSE(badge.findChild("Text")->activeSelf());
    ASSERT_TRUE(badge.findChild("img")->activeSelf());
    EXPECT_EQ(badge.findChild("img")->getComponent<hf::Image>()->sprite(), "My/Textrues/12");
}

TEST_F(AgePictureTest, MissingRatingPictureShowsNothing) {
    setChannel(engine, "hw", 8, false);
    ChannelScreen screen(engine);
    screen.build();
    // A missing picture does not alter the visibility rule: the object remains active and only its
    // Image is disabled, on the button and on the badge alike.
    EXPECT_TRUE(screen.of(BTN::AgeBt).activeSelf());
    EXPECT_FALSE(screen.of(BTN::AgeBt).getComponent<hf::Image>()->enabled());
    EXPECT_FALSE(screen.of(BTN::AGE).findChild("img")->getComponent<hf::Image>()->enabled());
}

TEST(ButtonMgrScreen, ClicksGoToTheChannelBridge) {
    testing_support::GameHarness game;
    // With offers on, "hw" shows all five buttons clicked below, as its 110101111 row for age 8
    // suggests.
    setChannel(game.engine(), "hw", 12, true);
    ChannelScreen screen(game.engine());
    screen.build();
    auto& events = hf::UiEventSystem::getInstance(game.scene());
    for (BTN kind : {BTN::YINSI, BTN::AgeBt, BTN::EXIT, BTN::REWARD, BTN::ORDER})
        EXPECT_TRUE(events.clickPath("Canvas/Bt" + std::to_string(static_cast<int>(kind))));
    // The bridge records calls in click order, which here differs from the enum order.
    EXPECT_EQ(game.engine().channel().calls(),
              (std::vector<std::string>{"privacy", "age", "exit", "rewardedVideo", "pay"}));
    EXPECT_EQ(game.engine().channel().lastProduct(), 0);
    game.engine().channel().reportVideoCompleted();  // completions only log
    game.engine().channel().reportPurchaseSucceeded();

    setChannel(game.engine(), "oppo", 12, false);
    // The old Canvas goes first so that the path "Canvas/Bt2" can only find the new screen's
    // button. MOREGAME needs this second screen because "hw" hides it.
    game.scene().destroyImmediate(*game.scene().find("Canvas"));
    ChannelScreen oppo(game.engine());
    oppo.build();
    EXPECT_TRUE(events.clickPath("Canvas/Bt2"));  // MOREGAME
    // The call list still holds the five earlier clicks, so only its last entry is compared.
    EXPECT_EQ(game.engine().channel().calls().back(), "moreGames");
}

}  // namespace
