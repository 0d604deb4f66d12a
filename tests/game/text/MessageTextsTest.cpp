// The localized popup and upgrade texts: each component fills its element from the store's
// language code once, leaves the scene's text for unknown codes, and the tables hold the exact
// texts (spaces and line breaks included).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/state/hDataManager.h"
#include "game/text/DiaLackText.h"
#include "game/text/ExitText.h"
#include "game/text/LackGoldText.h"
#include "game/text/LanguageCode.h"
#include "game/text/QuitText.h"
#include "game/text/RetryText.h"
#include "game/text/ReviewText.h"
#include "game/text/UpgradeText.h"
#include "game/text/titleNameChange.h"
#include "support/GameHarness.h"

namespace {

using game::MessageTexts;

// Builds small UI scenes whose text elements start with this placeholder, sets the store's
// language code, attaches a text component and reads the element back. A placeholder still in
// place means the component wrote nothing. The code must be set before the component first becomes
// active, because the text is filled at that moment and not refreshed later. Other tests read the
// tables and language tags directly, without a scene.
constexpr const char* kSceneText = "scene text";

// Describes one popup text type as data, so that one test body can loop over different component
// classes. The name serves as object name and in failure messages; table points to the texts that
// the component added by add should show.
struct PopupKind {
    const char* name;
    const MessageTexts::Table* table;
    std::function<void(hf::GameObject&)> add;
};

// T is fixed inside the lambda, which captures nothing, so the returned value can be stored and
// called at any later time.
template <class T>
PopupKind kind(const char* name, const MessageTexts::Table& table) {
    return {name, &table, [](hf::GameObject& o) { o.addComponent<T>(); }};
}

// Built on first use and kept for the whole run, so references to its entries stay valid. The
// parameterized test picks entries by position: its Range(0, 6) has to match the six entries here,
// or an index would pass the end or an entry would go untested.
const std::vector<PopupKind>& popupKinds() {
    static const std::vector<PopupKind> kinds{
        kind<game::QuitText>("QuitText", MessageTexts::QuitText),
        kind<game::ReviewText>("ReviewText", MessageTexts::ReviewText),
        kind<game::LackGoldText>("LackGoldText", MessageTexts::LackGoldText),
        kind<game::DiaLackText>("DiaLackText", MessageTexts::DiaLackText),
        kind<game::ExitText>("ExitText", MessageTexts::ExitText),
        kind<game::RetryText>("RetryText", MessageTexts::RetryText),
    };
    return kinds;
}

// Member order matters: canvas is initialized by a lambda that uses game, so game must be declared
// first.
struct TextScene {
    testing_support::GameHarness game;
    hf::GameObject& canvas = [this]() -> hf::GameObject& {
        auto& o = game.scene().createObject("Canvas");
        o.addComponent<hf::Canvas>();
        return o;
    }();
    game::hDataManager& store() { return game::hDataManager::getInstance(game.scene()); }
    // Without a parent the object goes under the canvas. The active state is set before any
    // component is added, so a text component added later to a hidden object waits until the
    // object is shown.
    hf::GameObject& textObject(const std::string& name, hf::GameObject* parent = nullptr, bool active = true) {
        auto& o = game.scene().createObject(name, parent ? parent : &canvas);
        o.setActive(active);
        o.addComponent<hf::RectTransform>();
        o.addComponent<hf::Text>(kSceneText);
        return o;
    }
};

std::string textOf(hf::GameObject& o) {
    return o.getComponent<hf::Text>()->text();
}

class PopupTextByCode : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(PopupTextByCode, FillsTheTextOfTheCode) {
    auto [kindIndex, code] = GetParam();
    const PopupKind& k = popupKinds()[static_cast<std::size_t>(kindIndex)];
    TextScene s;
    // Set before k.add, because the component fills the text as soon as it is added to an active
    // object; no frame is stepped before the check.
    s.store().iLanguageCode = code;
    auto& o = s.textObject(k.name);
    k.add(o);
    EXPECT_EQ(textOf(o), (*k.table)[static_cast<std::size_t>(code)]) << k.name << " code " << code;
}

// Six kinds times sixteen codes gives 96 cases, all with codes inside the tables.
INSTANTIATE_TEST_SUITE_P(AllPopupsAllCodes, PopupTextByCode,
                         ::testing::Combine(::testing::Range(0, 6), ::testing::Range(0, 16)));

class UpgradeTextByCode : public ::testing::TestWithParam<int> {};

TEST_P(UpgradeTextByCode, FillsTheThreeDescriptions) {
    int code = GetParam();
    TextScene s;
    s.store().iLanguageCode = code;
    auto& shop = s.game.scene().createObject("Upgrade", &s.canvas);
    auto& balls = s.textObject("BallUp", &shop);
    auto& size = s.textObject("SizeUp", &shop);
    auto& bonus = s.textObject("Bonus", &shop);
    shop.setActive(false);  // wired while hidden, filled when first shown
    auto& up = shop.addComponent<game::UpgradeText>();
    // The three targets must be assigned before the shop is activated, since activation is what
    // writes to them.
    up._ballUpText = &balls;
    up._sizeUpText = &size;
    up._bonusText = &bonus;
    EXPECT_EQ(textOf(balls), kSceneText);
    shop.setActive(true);
    // Codes 16 and -1 are not valid, so the placeholder is expected. The check also keeps them
    // from being used as an index: -1 cast to size_t would be a huge number.
    const bool valid = game::LanguageCode::isValid(code);
    auto expected = [&](const MessageTexts::Table& t) {
        return valid ? std::string(t[static_cast<std::size_t>(code)]) : std::string(kSceneText);
    };
    EXPECT_EQ(textOf(balls), expected(MessageTexts::BallUpText));
    EXPECT_EQ(textOf(size), expected(MessageTexts::SizeUpText));
    EXPECT_EQ(textOf(bonus), expected(MessageTexts::BonusText));
}

INSTANTIATE_TEST_SUITE_P(AllCodesAndOutOfRange, UpgradeTextByCode,
                         ::testing::Values(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, -1));

// Picks entries where a trailing space, a space before a line break or unusual spelling could
// easily be lost in editing. They are compared as they stand, oddities included.
TEST(MessageTexts, TrickyEntriesAreExact) {
    struct Case {
        const MessageTexts::Table& table;
        int code;
        const char* text;
    };
    const Case cases[] = {
        {MessageTexts::LackGoldText, 7, "Nicht genügend Münze. \nMöchtest du etwas Münze kaufen gehen?"},
        {MessageTexts::DiaLackText, 7, "Nicht genügend Diamant. \nMöchtest du etwas Diamant kaufen gehen?"},
        {MessageTexts::ReviewText, 0, "Are you enjoying so far?\nWe ask for your valuable evaluation. "},
        {MessageTexts::ReviewText, 14, "क्या आप अब तक आनंद ले रहे हैं?\nहम आपके मूल्यवान मूल्यांकन की मांग करते हैं. "},
        {MessageTexts::SizeUpText, 9, "篮圈大小增加 "},
        {MessageTexts::QuitText, 11, "คุณต้องการ/ปิดเกมหรือไม่?"},
        {MessageTexts::LackGoldText, 8, "Pas assez de Pièces d'or.\nVoulez-vous acheter Pièces d'or?"},
        {MessageTexts::RetryText, 8, "Voulez-vous abandonner et redémarrer le jeu ?"},
        {MessageTexts::QuitText, 9, "要结束游戏吗？"},
        {MessageTexts::BonusText, 14, "रपुरस्कार बढ़ता है"},
        {MessageTexts::LackGoldText, 15, "yeterli sikke.\nGidip sikke satın almak istiyorum?"},
    };
    for (const Case& c : cases) EXPECT_EQ(MessageTexts::pick(c.table, c.code), std::string_view(c.text)) << c.text;
    // No other entry starts or ends with a space, or has one before a line break.
    int spaced = 0;
    // Each text adds up to three: one for a space at the end, one at the start, one for a space
    // before a line break. The five are ReviewText 0 and 14, SizeUpText 9, and LackGoldText and
    // DiaLackText 7. back() and front() need every entry to be non-empty.
    for (const auto* t : {&MessageTexts::QuitText, &MessageTexts::ReviewText, &MessageTexts::LackGoldText,
                          &MessageTexts::DiaLackText, &MessageTexts::ExitText, &MessageTexts::RetryText,
                          &MessageTexts::BallUpText, &MessageTexts::SizeUpText, &MessageTexts::BonusText})
        for (std::string_view s : *t)
            spaced += (s.back() == ' ') + (s.front() == ' ') + (s.find(" \n") != std::string_view::npos);
    EXPECT_EQ(spaced, 5);
}

// No code is set here, so the text comes from the fresh store's own code, 9.
TEST(MessageTexts, FreshStartShowsSimplifiedChinese) {
    TextScene s;
    auto& o = s.textObject("Quit");
    o.addComponent<game::QuitText>();
    EXPECT_EQ(textOf(o), "要结束游戏吗？");
}

TEST(MessageTexts, CodesOutsideTheTableKeepTheScenesText) {
    for (int code : {16, -1, 1000}) {
        TextScene s;
        s.store().iLanguageCode = code;
        for (const PopupKind& k : popupKinds()) {
            auto& o = s.textObject(k.name);
            k.add(o);
            EXPECT_EQ(textOf(o), kSceneText) << k.name << " code " << code;
        }
    }
}

TEST(MessageTexts, TextIsSetOnceWhenFirstShown) {
    TextScene s;
    s.store().iLanguageCode = 0;
    auto& shown = s.textObject("Shown");
    shown.addComponent<game::ExitText>();
    auto& later = s.textObject("Later", nullptr, false);
    later.addComponent<game::ExitText>();
    EXPECT_EQ(textOf(later), kSceneText);  // not shown yet

    // The first element was already filled with code 0, while the hidden one reads the code only
    // when shown, so the two end up in different languages.
    s.store().iLanguageCode = 7;  // the host changes the language
    later.setActive(true);
    EXPECT_EQ(textOf(shown), "Do you want to forfeit the game?");
    EXPECT_EQ(textOf(later), "Willst du das Spiel wirklich aufgeben?");
    // A refill on showing again or during the two frames would replace the English text with that
    // of code 4.
    s.store().iLanguageCode = 4;
    shown.setActive(false);
    shown.setActive(true);  // shown again: never re-filled
    s.game.step(2);
    EXPECT_EQ(textOf(shown), "Do you want to forfeit the game?");
}

TEST(LanguageCode, TagsOfAllCodes) {
    // The position in this list is the code, so the order must not change: "de" at index 7 is the
    // tag of code 7.
    const char* tags[] = {"en", "ko",      "ja", "zh-hant", "es", "ru", "pt-br", "de",
                          "fr", "zh-hans", "it", "th",      "id", "vi", "hi",    "tr"};
    for (int code = 0; code < 16; ++code) EXPECT_EQ(game::LanguageCode::tag(code), tags[code]);
    EXPECT_EQ(game::LanguageCode::language(6), "Portuguese (Brazil)");
    for (int code : {-1, 16, 99}) {
        EXPECT_FALSE(game::LanguageCode::isValid(code));
        EXPECT_EQ(game::LanguageCode::tag(code), "");
    }
}

TEST(titleNameChange, KoreanAndJapaneseShowTheirTitleOthersHide) {
    struct Case {
        int code;
        const char* sprite;  // nullptr: hidden
    };
    // Unlike the popup texts, codes outside the range do not keep what the scene had: 16 and -1
    // hide the title just as 0 and 9 do.
    for (Case c : {Case{1, "UI/0_main/bg_title_kr"}, Case{2, "UI/0_main/bg_title_jp"}, Case{0, nullptr},
                   Case{9, nullptr}, Case{16, nullptr}, Case{-1, nullptr}}) {
        TextScene s;
        s.store().iLanguageCode = c.code;
        auto& o = s.game.scene().createObject("Title", &s.canvas);
        o.addComponent<hf::RectTransform>();
        auto& image = o.addComponent<hf::Image>();
        // Starts with a different sprite from both expected ones, so codes 1 and 2 pass only if
        // the component replaces it.
        image.setSprite("UI/0_main/bg_title");
        o.addComponent<game::titleNameChange>();
        EXPECT_EQ(o.activeSelf(), c.sprite != nullptr) << c.code;
        if (c.sprite) {
            EXPECT_EQ(image.sprite(), c.sprite);
        }
    }
}

}  // namespace
