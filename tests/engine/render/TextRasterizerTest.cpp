// Text in every language of the game renders with ink, at the same size each time.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/TextRasterizer.h"
#include "support/TempDir.h"

namespace {

struct Sample {
    const char* tag;
    const char* text;
    hf::TextScript script;
};

const Sample kSamples[] = {
    {"en", "Do you want to quit?", hf::TextScript::Latin},
    {"ko", "게임을 종료하시겠습니까?", hf::TextScript::Hangul},
    {"ja", "ゲームを終了しますか？", hf::TextScript::Kana},
    {"zh-hant", "確定要離開遊戲嗎？", hf::TextScript::Han},
    {"es", "¿Quieres salir del juego?", hf::TextScript::Latin},
    {"ru", "Выйти из игры?", hf::TextScript::Latin},
    {"pt-br", "Você quer sair do jogo?", hf::TextScript::Latin},
    {"de", "Möchtest du das Spiel beenden?", hf::TextScript::Latin},
    {"fr", "Voulez-vous quitter le jeu ?", hf::TextScript::Latin},
    {"zh-hans", "确定要退出游戏吗？", hf::TextScript::Han},
    {"it", "Vuoi uscire dal gioco?", hf::TextScript::Latin},
    {"th", "คุณต้องการออกจากเกมหรือไม่? 1,000", hf::TextScript::Thai},
    {"id", "Apakah Anda ingin keluar?", hf::TextScript::Latin},
    {"vi", "Bạn có muốn thoát trò chơi?", hf::TextScript::Latin},
    {"hi", "क्या आप खेल छोड़ना चाहते हैं? 500", hf::TextScript::Devanagari},
    {"tr", "Oyundan çıkmak istiyor musun?", hf::TextScript::Latin},
};

int inkPixels(const hf::Picture& img) {
    int n = 0;
    for (std::size_t i = 3; i < img.rgba.size(); i += 4) n += img.rgba[i] > 128;
    return n;
}

TEST(TextRasterizer, EveryLanguageRendersWithInkAndAStableSize) {
    hf::TextRasterizer text;
    ASSERT_TRUE(text.ok());
    for (const Sample& s : kSamples) {
        SCOPED_TRACE(s.tag);
        EXPECT_EQ(hf::TextRasterizer::scriptOf(s.text), s.script);
        hf::Picture first = text.render(s.text, 40, true);
        ASSERT_FALSE(first.empty());
        EXPECT_GT(first.width, 100);
        EXPECT_GT(first.height, 30);
        EXPECT_GT(inkPixels(first), 200);
        const hf::Picture& again = text.render(s.text, 40, true);
        EXPECT_EQ(again.width, first.width);
        EXPECT_EQ(again.height, first.height);
    }
}

TEST(TextRasterizer, ScriptsWithoutLatinDigitsFallBackPerRun) {
    hf::TextRasterizer text;
    // The digits after Thai text come from the Latin font, so they add width.
    int thai = text.render("บาท", 40).width;
    int withDigits = text.render("บาท 12345", 40).width;
    EXPECT_GT(withDigits, thai + 60);
}

TEST(TextRasterizer, LinesStackAndEmptyTextIsEmpty) {
    hf::TextRasterizer text;
    hf::Picture one = text.render("LEVEL", 32);
    hf::Picture two = text.render("LEVEL\nUP", 32);
    EXPECT_GT(two.height, one.height * 3 / 2);
    EXPECT_EQ(two.width, one.width);
    EXPECT_TRUE(text.render("", 32).empty());
    hf::Picture outlined = text.render("LEVEL", 32, false, 3);
    EXPECT_GT(outlined.width, one.width);
}

TEST(TextRasterizer, WrapsToTheBoxInEveryKindOfScript) {
    hf::TextRasterizer text;
    const char* longTexts[] = {
        "You do not have enough coins. Would you like to visit the shop?",
        "金币不足。要去商店看看吗？金币不足。要去商店看看吗？",
        "คุณมีเหรียญไม่พอ คุณต้องการไปที่ร้านค้าหรือไม่",
        "सिक्के पर्याप्त नहीं हैं। क्या आप दुकान पर जाना चाहते हैं?",
    };
    for (const char* s : longTexts) {
        SCOPED_TRACE(s);
        hf::Picture one = text.render(s, 36);
        hf::Picture wrapped = text.render(s, 36, false, 0, 320);
        ASSERT_FALSE(wrapped.empty());
        EXPECT_LE(wrapped.width, 320 + 40);  // a single token may overhang a little
        EXPECT_GE(wrapped.height, one.height * 2);
        EXPECT_EQ(text.render(s, 36, false, 0, 320).width, wrapped.width);
    }
}

// A font that cannot be opened at first (the web page's CJK package still on its way) is used
// once it exists and the rasteriser is told; strings drawn before render again with it.
TEST(TextRasterizer, AFontThatArrivesLateIsUsedAfterFontsChanged) {
    namespace fs = std::filesystem;
    testing_support::TempDir root;
    fs::create_directories(root.path() / "truetype/noto");
    for (const char* f : {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf"})
        fs::copy_file(fs::path("/usr/share/fonts/truetype/noto") / f, root.path() / "truetype/noto" / f);
    const char* reward = "奖励 ×2";
    hf::TextRasterizer system;
    const int full = system.render(reward, 40, true).width;

    hf::TextRasterizer text(root.path().string());
    ASSERT_TRUE(text.ok());
    EXPECT_FALSE(text.fontsChanged());  // nothing was missing yet
    const int latinOnly = text.render(reward, 40, true).width;
    EXPECT_LT(latinOnly, full - 40);  // the two Han characters are missing

    fs::create_directories(root.path() / "opentype/noto");
    fs::copy_file("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                  root.path() / "opentype/noto/NotoSansCJK-Regular.ttc");
    EXPECT_EQ(text.render(reward, 40, true).width, latinOnly);  // kept until told
    EXPECT_TRUE(text.fontsChanged());
    const hf::Picture& after = text.render(reward, 40, true);
    EXPECT_GT(after.width, latinOnly + 40);
    EXPECT_GT(inkPixels(after), 200);
    // Bold falls back to the regular CJK face, which the system set has in bold: close in width.
    EXPECT_NEAR(after.width, full, full / 10);
    EXPECT_FALSE(text.fontsChanged());  // every font opens now: the cache stays
    EXPECT_EQ(text.cachedCount(), 1u);
}

// The web page starts with subsets: a text the subset covers draws from it; a character it lacks
// asks once for the full font, which draws the whole text once it is here and the rasterizer is
// told (an opponent's name beyond the game's own texts).
TEST(TextRasterizer, ASubsetAsksForItsFullFontForACharacterItLacks) {
    namespace fs = std::filesystem;
    testing_support::TempDir root;  // the full fonts' folder, empty at first
    const std::string subsets = std::string(HF_TEST_FIXTURES) + "/font-subsets";  // ASCII only
    hf::TextRasterizer text(root.path().string(), subsets);
    std::vector<std::string> asked;
    text.setMissingFontHook([&](const std::string& file) { asked.push_back(file); });
    ASSERT_TRUE(text.ok()) << "the subset opens as the base font";

    EXPECT_GT(inkPixels(text.render("Score 1,000", 40)), 200);
    EXPECT_TRUE(asked.empty()) << "the subset has every character of the text";

    const char* name = "Zo\u00eb \u0141ukasz";  // two letters outside the subset
    const int withoutThem = text.render(name, 40).width;
    text.render("\u0141", 60);
    const std::string full = root.path().string() + "/truetype/noto/NotoSans-Regular.ttf";
    EXPECT_EQ(asked, std::vector<std::string>{full}) << "asked once, for the Latin font";
    EXPECT_FALSE(text.fontsChanged()) << "nothing arrived yet";

    fs::create_directories(root.path() / "truetype/noto");
    fs::copy_file("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", full);
    EXPECT_TRUE(text.fontsChanged());
    hf::TextRasterizer system;
    const int whole = text.render(name, 40).width;
    EXPECT_NE(withoutThem, system.render(name, 40).width);
    EXPECT_EQ(whole, system.render(name, 40).width);
    EXPECT_EQ(asked.size(), 1u);
}

// A character that no font of the game has (an emoji) asks for nothing.
TEST(TextRasterizer, ASymbolNoFontHasFetchesNothing) {
    testing_support::TempDir root;
    hf::TextRasterizer text(root.path().string(), std::string(HF_TEST_FIXTURES) + "/font-subsets");
    int asked = 0;
    text.setMissingFontHook([&](const std::string&) { ++asked; });
    text.render("Go \U0001F3C0", 40);
    EXPECT_EQ(asked, 0);
}

}  // namespace
