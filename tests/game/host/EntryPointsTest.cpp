// The entry points: calls are queued for the next frame, only the table's entry points run,
// carriers that are screens are skipped while absent, hidden or of another class.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/host/EntryPoints.h"
#include "game/host/HostBinding.h"
#include "game/host/hNetworkMessage.h"
#include "game/scenes/HostBindings.h"
#include "game/state/hDataManager.h"
#include "support/GameHarness.h"

using game::EntryPoints;
using game::hNetworkMessage;
using game::HostBinding;
using game::HostBindings;
using game::HostCall;
using Result = game::EntryPoints::Result;

namespace {

// Stands in for the versus opponent score label, under its class name.
struct EnemyScoreView_m : hf::Component {
    // Texts in the order they arrived, so a test can tell a delivered call from a skipped one.
    std::vector<std::string> added;
    void NativeAddScore(const std::string& text) { added.push_back(text); }
};

// Members are built in declaration order, so h must stay above bridge and store, which are looked
// up in its scene. The constructor body runs after that and installs the bindings on a scene that
// already has its bridge. No game scenes are registered, so screens exist only where a test
// creates them.
struct RegistryTest : ::testing::Test {
    RegistryTest() { HostBindings::install(h.scene()); }
    testing_support::GameHarness h{testing_support::HarnessOptions{.registerGameScenes = false}};
    hNetworkMessage& bridge = hNetworkMessage::getInstance(h.scene());
    game::hDataManager& store = game::hDataManager::getInstance(h.scene());
};

// Goes past rows of other kinds even when their names match, and gives nullptr when no entry point
// has these names, so callers check the result before reading it.
const HostBinding* rowOf(const char* className, const char* method) {
    for (const HostBinding& row : HostBindings::rows())
        if (row.kind == HostBinding::Kind::EntryPoint && row.names(className, method)) return &row;
    return nullptr;
}

}  // namespace

// Pack "0" is worth 500 diamonds, which makes the moment of delivery visible: 0 after post(), 500
// after one frame, and still 500 after a second frame because the call has left the queue.
TEST_F(RegistryTest, PostedCallRunsAtTheStartOfTheNextFrame) {
    store.iDiamond = 0;
    EntryPoints::post(h.engine(), HostCall{"hNetworkMessage", "RecvInappPurchase", "0"});
    EXPECT_EQ(store.iDiamond, 0);  // queued, not run during the call
    h.step(1);
    EXPECT_EQ(store.iDiamond, 500);
    h.step(1);
    EXPECT_EQ(store.iDiamond, 500);  // once
}

// Three ways to miss the table: a known class with an unlisted method, an unlisted class with a
// known method, and a class that has entry points but not this one.
TEST_F(RegistryTest, UnknownNamesAreLoggedAndIgnored) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(bridge.entryPoints().invoke(h.scene(), {"hNetworkMessage", "JniMessage", "1"}), Result::Unknown);
    EXPECT_EQ(bridge.entryPoints().invoke(h.scene(), {"NoSuchClass", "RecvInappPurchase", "1"}), Result::Unknown);
    // post() hands back no result here, so this refusal shows only in the log, and the capture has
    // to last until the frame has run.
    EntryPoints::post(h.engine(), {"hDataManager", "SaveData", std::nullopt});
    h.step(1);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("unknown entry point ignored: hNetworkMessage.JniMessage"), std::string::npos) << log;
    EXPECT_NE(log.find("unknown entry point ignored: NoSuchClass.RecvInappPurchase"), std::string::npos);
    EXPECT_NE(log.find("unknown entry point ignored: hDataManager.SaveData"), std::string::npos);
}

TEST_F(RegistryTest, OnlyTheTablesEntryPointsRun) {
    // A screen method the bridge calls is no entry point of the host.
    EXPECT_EQ(bridge.entryPoints().invoke(h.scene(), {"EnemyScoreView_m", "StartAI", std::nullopt}), Result::Unknown);
    EXPECT_TRUE(HostBindings::isEntryPoint("MoreManager", "NativeInstallPackage"));
    EXPECT_TRUE(HostBindings::isEntryPoint("hDataManager", "NativeLoadData"));
    EXPECT_FALSE(HostBindings::isEntryPoint("hNetworkMessage", "getInstance"));
    EXPECT_FALSE(HostBindings::isEntryPoint("EnemyScoreView_m", "StartAI"));
    // Pins the size of the table: adding or removing an entry point means changing this number
    // too.
    EXPECT_EQ(HostBindings::entryPoints().size(), 38u);
}

// Takes one call through its stages: no label, a label of the wrong C++ type, a hidden label, and
// last a visible label of the bound type, the one case in which the text arrives.
TEST_F(RegistryTest, ScreenCarriersAreSkippedWhenAbsentHiddenOrOfAnotherClass) {
    HostCall add{"EnemyScoreView_m", "NativeAddScore", "3"};
    EXPECT_EQ(bridge.entryPoints().invoke(h.scene(), add), Result::NoCarrier);  // not on screen

    hf::GameObject& label = h.scene().createObject("oppScore");
    EnemyScoreView_m& view = label.addComponent<EnemyScoreView_m>();
    // The table's row wants the game's class: a stand-in of that name is not it.
    testing::internal::CaptureStderr();
    EXPECT_EQ(bridge.entryPoints().invoke(h.scene(), add), Result::NoCarrier);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("is not the class registered for NativeAddScore"),
              std::string::npos);

    // Binds the same two names to the type declared in this test, so the label made above now
    // counts as the carrier and only its visibility decides.
    bridge.entryPoints().bind(HostBinding::entryPoint<&EnemyScoreView_m::NativeAddScore>(
        "EnemyScoreView_m", "NativeAddScore", HostBinding::Text::One));
    label.setActive(false);
    EXPECT_EQ(bridge.entryPoints().invoke(h.scene(), add), Result::NoCarrier);  // hidden
    label.setActive(true);
    EntryPoints::post(h.engine(), add);
    h.step(1);
    EXPECT_EQ(view.added, (std::vector<std::string>{"3"}));
}

// RewardAdOnRewarded takes no text, so "1000" has no effect on the amount and the store gains its
// fixed 30.
TEST_F(RegistryTest, EntryPointsWithoutTextIgnoreAnyTextAndStoreEntryPointsReachTheStore) {
    store.iDiamond = 0;
    EXPECT_EQ(bridge.entryPoints().invoke(h.scene(), {"hNetworkMessage", "RewardAdOnRewarded", "1000"}), Result::Ran);
    EXPECT_EQ(store.iDiamond, 30);
    // Stops the test if the row is missing, since the next line reads through the pointer.
    ASSERT_TRUE(rowOf("StageSelectManager", "MultiAIModeStart"));
    EXPECT_EQ(rowOf("StageSelectManager", "MultiAIModeStart")->text, HostBinding::Text::None);
    EXPECT_EQ(rowOf("StageSelectManager", "WaitingRoomShow")->text, HostBinding::Text::One);
    EXPECT_EQ(bridge.entryPoints().invoke(h.scene(), {"hDataManager", "NativeLoadData", "1|2"}), Result::Ran);
}
