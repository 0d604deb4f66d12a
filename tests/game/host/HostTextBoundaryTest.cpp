// Host texts at the boundary: bytes that are not UTF-8 are replaced, long fields are cut on a
// character boundary, and any language code the host sends is kept.

#include <gtest/gtest.h>

#include "engine/core/Utf8.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "game/host/HostText.h"
#include "game/host/hNetworkMessage.h"
#include "game/state/SCENENUM.h"
#include "game/state/StateJson.h"
#include "game/state/hDataManager.h"
#include "support/GameHarness.h"

using game::hDataManager;
using game::hNetworkMessage;
using game::HostText;

namespace {

class HostBoundary : public ::testing::Test {
protected:
    void host(const std::string& method, std::optional<std::string> text) {
        bridge.entryPoints().invoke(h.scene(), {"hNetworkMessage", method, std::move(text)});
    }
    testing_support::GameHarness h;
    hDataManager& store = hDataManager::getInstance(h.scene());
    hNetworkMessage& bridge = hNetworkMessage::getInstance(h.scene());
};

}  // namespace

TEST_F(HostBoundary, TextsThatAreNotUtf8AreReplacedAndTheStateStillWrites) {
    const std::string bad =
        "Bo\xff\xfe"
        "b\xc3";
    host("OppName", bad);
    host("PlayerName", bad);
    host("GetNationFromIOS", "\x80K");
    host("RecvInappList", "$1\xff|$2");
    for (const std::string* field : {&store.sOppName, &store.sMyName, &store.sNation})
        EXPECT_TRUE(hf::Utf8::valid(*field)) << *field;
    EXPECT_EQ(store.sOppName,
              "Bo\xEF\xBF\xBD\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");
    ASSERT_EQ(store.sInappList.size(), 2u);
    EXPECT_TRUE(hf::Utf8::valid(store.sInappList[0]));
    EXPECT_NO_THROW((void)game::StateJson::toJson(store).dump());
}

TEST_F(HostBoundary, FieldsAreCutToTheirCapsOnACharacterBoundary) {
    std::string longName;
    for (int i = 0; i < 100; ++i) longName += "\xC3\xA9";  // é, two bytes each
    host("OppName", longName);
    host("PlayerName", "x" + longName);
    EXPECT_EQ(store.sOppName.size(), HostText::kMaxName);
    EXPECT_LE(store.sMyName.size(), HostText::kMaxName);
    EXPECT_TRUE(hf::Utf8::valid(store.sMyName));
    host("NativeNationAndLanguage", std::string(100, 'N') + "|3");
    EXPECT_EQ(store.sNation.size(), HostText::kMaxNation);
    EXPECT_EQ(store.iLanguageCode, 3);

    std::string prices;
    for (int i = 0; i < 40; ++i) prices += (i ? "|" : "") + std::string(100, '9');
    host("RecvInappList", prices);
    EXPECT_EQ(store.sInappList.size(), HostText::kMaxInappEntries);
    for (const std::string& price : store.sInappList) EXPECT_EQ(price.size(), HostText::kMaxPrice);

    host("OppIcon", std::string(HostText::kMaxText + 100, 'p'));
    EXPECT_EQ(store.btOppIcon.size(), HostText::kMaxText);
}

TEST_F(HostBoundary, LanguageCodesOutsideTheTableAreKeptAndTextsKeepTheScreensOwn) {
    for (const char* code : {"16", "-1", "2147483647"}) {
        host("GetLanguageFromIOS", code);
        EXPECT_EQ(std::to_string(store.iLanguageCode), code);
    }
    host("GetLanguageFromIOS", "16");
    h.step();
    // Today's reward already collected: the back key on the bare menu asks to quit.
    store.iRecentYear = 2026;
    store.iRecentMonth = 6;
    store.iRecentDay = 15;
    h.load(game::Scene_MainMenu);
    h.step();
    EXPECT_EQ(h.scene().find("Canvas/QuitPopup"), nullptr);  // hidden until asked for
    h.engine().input().pressBack();
    h.step();
    hf::GameObject* quitText = h.scene().find("Canvas/QuitPopup/Box/Text");
    ASSERT_NE(quitText, nullptr);
    EXPECT_EQ(quitText->getComponent<hf::Text>()->text(), "");  // the screen's own text, not code 9's
}

// A field cut out of a mended text by byte position (the nation after "0|") stays UTF-8.
TEST_F(HostBoundary, FieldsCutByBytePositionStayUtf8) {
    host("OppNation", std::string("1\xff|kr"));
    EXPECT_TRUE(hf::Utf8::valid(store.sOppNation)) << store.sOppNation;
    EXPECT_FALSE(store.bMultiIsFirst);
}
