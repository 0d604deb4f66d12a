// The channel shell's two-language table: reading "My/lang", the first-start language per
// channel, the switch and its setting, and damaged table lines.

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/platform/ChannelBridge.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Text.h"
#include "game/channel/ButtonMgr.h"
#include "game/channel/LangText.h"
#include "game/channel/LocalizationManager.h"
#include "support/GameHarness.h"

namespace {

using game::LocalizationManager;

// The tests follow one stored setting, "lang", from its first value through switches and restarts
// to the text on a label. The first use of the manager fills an absent setting from the channel
// name, so a test sets the channel before calling GetInstance. A switch goes through ButtonMgr and
// changes both the setting and what an existing manager returns, whereas a label keeps its text
// until it is refreshed. The table parser is also tested alone, on damaged input and on the
// shipped table.
std::string lang(testing_support::GameHarness& g) {
    return g.engine().settings().getString("lang", "<absent>");
}

// Calls the switch directly on a temporary button, so no screen or click is needed; destroying the
// object at once lets a test switch repeatedly without leftovers. It also works before a manager
// has been created.
void switchLanguage(testing_support::GameHarness& g) {
    auto& o = g.scene().createObject("LangBt");
    o.addComponent<game::ButtonMgr>(game::ButtonMgr::BTN::EXIT).changeLang();
    g.scene().destroyImmediate(o);
}

TEST(LocalizationManager, FirstStartPicksTheLanguageFromTheChannel) {
    struct Case {
        const char* channel;
        const char* language;
        const char* langButtonText;
    };
    for (Case c : {Case{"overseas", "en", "中文"}, Case{"none", "zh", "English"}, Case{"hw", "zh", "English"}}) {
        testing_support::GameHarness g;
        g.engine().settings().setString(hf::ChannelBridge::kNameKey, c.channel);
        auto& m = LocalizationManager::GetInstance(g.scene());
        EXPECT_EQ(lang(g), c.language);
        EXPECT_EQ(m.language(), c.language);
        // The "lang" entry names the language a switch would lead to, so the English table holds
        // the Chinese name and the other way round.
        EXPECT_EQ(m.GetValue("lang"), c.langButtonText);
        EXPECT_EQ(m.GetValue("no such key"), std::nullopt);
    }
}

TEST(LocalizationManager, OneManagerPerRunAndTheChoiceSurvivesRestarts) {
    testing_support::GameHarness first;
    auto& m = LocalizationManager::GetInstance(first.scene());
    EXPECT_EQ(&LocalizationManager::GetInstance(first.scene()), &m);
    EXPECT_TRUE(m.gameObject().persistent());
    m.setLang("en");

    first.engine().settings().setString(hf::ChannelBridge::kNameKey, "overseas");
    // Opening a second harness on the same data folder plays the part of a restart. The first
    // harness is still alive, so its settings must already be readable from the folder.
    testing_support::GameHarness restart(first.dataDir());
    EXPECT_EQ(LocalizationManager::GetInstance(restart.scene()).language(), "en");
    // "overseas" alone would pick "en", so reading "zh" after this proves that the stored value is
    // used.
    restart.engine().settings().setString("lang", "zh");
    testing_support::GameHarness again(first.dataDir());
    EXPECT_EQ(LocalizationManager::GetInstance(again.scene()).language(), "zh");  // stored wins over channel
}

TEST(LocalizationManager, SwitchingTwiceReturnsToTheFirstLanguage) {
    testing_support::GameHarness g;
    auto& m = LocalizationManager::GetInstance(g.scene());
    ASSERT_EQ(m.language(), "zh");
    switchLanguage(g);
    EXPECT_EQ(lang(g), "en");
    // The reference taken before the switch sees the new language; nobody has to fetch the manager
    // again.
    EXPECT_EQ(m.language(), "en");
    EXPECT_EQ(m.GetValue("exit"), "Exit Game");
    switchLanguage(g);
    EXPECT_EQ(lang(g), "zh");
    EXPECT_EQ(m.GetValue("exit"), "退出游戏");
}

TEST(LocalizationManager, SwitchBeforeFirstUseStartsFromChinese) {
    testing_support::GameHarness g;  // nothing stored yet: an absent "lang" switches to "zh"
    switchLanguage(g);
    EXPECT_EQ(lang(g), "zh");
    EXPECT_EQ(LocalizationManager::GetInstance(g.scene()).language(), "zh");
}

TEST(LocalizationManager, UnknownStoredLanguageReadsEnglishUntilSwitchedToChinese) {
    testing_support::GameHarness g;
    g.engine().settings().setString("lang", "fr");
    auto& m = LocalizationManager::GetInstance(g.scene());
    EXPECT_EQ(m.language(), "fr");
    EXPECT_EQ(m.GetValue("buy"), "Buy");
    // In these tests only "zh" switches to "en"; "en", an unknown code and an absent setting all
    // go to "zh".
    switchLanguage(g);
    EXPECT_EQ(lang(g), "zh");
    EXPECT_EQ(m.GetValue("buy"), "购买");
}

TEST(LocalizationManager, DamagedLinesAreLoggedAndSkippedFirstKeyWins) {
    LocalizationManager::Dictionary zh, en;
    ::testing::internal::CaptureStderr();
    int skipped = LocalizationManager::parseTable(
        "a=甲=A\n\nno fields here\nb=乙\na=重复=Again\nc=丙=C=extra\nd=丁=D\r\n=空=Empty key\n", zh, en);
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(skipped, 5);
    EXPECT_EQ(zh, (LocalizationManager::Dictionary{{"a", "甲"}, {"c", "丙"}, {"d", "丁"}}));
    EXPECT_EQ(en, (LocalizationManager::Dictionary{{"a", "A"}, {"c", "C"}, {"d", "D"}}));
    EXPECT_NE(log.find("My/lang line 5: repeated key 'a'"), std::string::npos) << log;
    EXPECT_NE(log.find("My/lang line 2"), std::string::npos) << log;
    EXPECT_NE(log.find("My/lang line 4"), std::string::npos) << log;
}

TEST(LocalizationManager, ShippedTableIsWellFormed) {
    testing_support::GameHarness g;
    auto text = g.engine().resources().loadText(LocalizationManager::kResource);
    ASSERT_TRUE(text);
    LocalizationManager::Dictionary zh, en;
    // Blank lines count as skipped, so zero also means that the shipped table contains none.
    EXPECT_EQ(LocalizationManager::parseTable(*text, zh, en), 0);
    for (const char* key : {"privacy", "service", "age", "exit", "more_games", "reward", "buy", "lang"}) {
        EXPECT_EQ(zh.count(key), 1u) << key;
        EXPECT_EQ(en.count(key), 1u) << key;
    }
}

TEST(LangText, ShowsTheKeyWithLineBreaksAndReadsAgainOnRefresh) {
    testing_support::GameHarness g;
    auto& o = g.scene().createObject("RewardLabel");
    auto& text = o.addComponent<hf::Text>("scene text");
    // The Text is added first because the label writes to it straight away: the scene text is
    // already replaced on the next line, with no frame stepped.
    auto& label = o.addComponent<game::LangText>("reward");
    EXPECT_EQ(text.text(), "看视频领奖励");
    switchLanguage(g);
    EXPECT_EQ(text.text(), "看视频领奖励");  // on screen: unchanged until read again
    label.refresh();
    EXPECT_EQ(text.text(), "Watch a Video\nfor a Reward");
    // An unknown key leaves the last text standing instead of blanking the label or showing the
    // key.
    label.key = "missing";
    label.refresh();
    EXPECT_EQ(text.text(), "Watch a Video\nfor a Reward");
}

}  // namespace
