// The entry-point registry: calls are queued for the next frame, only protocol entry points run,
// carriers built by other classes register their own handlers, absent carriers are skipped.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/host/EntryPoints.h"
#include "game/host/hNetworkMessage.h"
#include "game/state/hDataManager.h"
#include "support/GameHarness.h"

using game::EntryPoints;
using game::hNetworkMessage;
using game::HostCall;
using Result = game::EntryPoints::Result;

namespace {

// Stands in for the versus opponent score label, which registers its own entry point.
struct EnemyScoreView_m : hf::Component {
    std::vector<std::string> added;
    void NativeAddScore(const std::string& text) { added.push_back(text); }
};

struct RegistryTest : ::testing::Test {
    testing_support::GameHarness h{testing_support::HarnessOptions{.registerGameScenes = false}};
    hNetworkMessage& bridge = hNetworkMessage::getInstance(h.scene());
    game::hDataManager& store = game::hDataManager::getInstance(h.scene());
};

}  // namespace

TEST_F(RegistryTest, PostedCallRunsAtTheStartOfTheNextFrame) {
    store.iDiamond = 0;
    EntryPoints::post(h.engine(), HostCall{"hNetworkMessage", "RecvInappPurchase", "0"});
    EXPECT_EQ(store.iDiamond, 0);  // queued, not run during the call
    h.step(1);
    EXPECT_EQ(store.iDiamond, 500);
    h.step(1);
    EXPECT_EQ(store.iDiamond, 500);  // once
}

TEST_F(RegistryTest, UnknownNamesAreLoggedAndIgnored) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(bridge.entryPoints().invoke(h.scene(), {"hNetworkMessage", "JniMessage", "1"}), Result::Unknown);
    EXPECT_EQ(bridge.entryPoints().invoke(h.scene(), {"NoSuchClass", "RecvInappPurchase", "1"}), Result::Unknown);
    EntryPoints::post(h.engine(), {"hDataManager", "SaveData", std::nullopt});
    h.step(1);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("unknown entry point ignored: hNetworkMessage.JniMessage"), std::string::npos) << log;
    EXPECT_NE(log.find("unknown entry point ignored: NoSuchClass.RecvInappPurchase"), std::string::npos);
    EXPECT_NE(log.find("unknown entry point ignored: hDataManager.SaveData"), std::string::npos);
}

TEST_F(RegistryTest, OnlyProtocolEntryPointsCanBeRegistered) {
    EXPECT_FALSE(bridge.entryPoints().add("EnemyScoreView_m", "StartAI", [](hf::Component&, const auto&) {}));
    EXPECT_EQ(bridge.entryPoints().invoke(h.scene(), {"EnemyScoreView_m", "StartAI", std::nullopt}), Result::Unknown);
    EXPECT_TRUE(EntryPoints::isEntryPoint("MoreManager", "NativeInstallPackage"));
    EXPECT_TRUE(EntryPoints::isEntryPoint("hDataManager", "NativeLoadData"));
    EXPECT_FALSE(EntryPoints::isEntryPoint("hNetworkMessage", "getInstance"));
}

TEST_F(RegistryTest, OtherCarriersRegisterTheirOwnAndAreSkippedWhenAbsent) {
    HostCall add{"EnemyScoreView_m", "NativeAddScore", "3"};
    EXPECT_EQ(bridge.entryPoints().invoke(h.scene(), add), Result::NotRegistered);  // class not built

    EXPECT_TRUE(bridge.entryPoints().add<EnemyScoreView_m>("EnemyScoreView_m", "NativeAddScore",
                                                           &EnemyScoreView_m::NativeAddScore));
    EXPECT_EQ(bridge.entryPoints().invoke(h.scene(), add), Result::NoCarrier);  // not on screen

    hf::GameObject& label = h.scene().createObject("oppScore");
    EnemyScoreView_m& view = label.addComponent<EnemyScoreView_m>();
    label.setActive(false);
    EXPECT_EQ(bridge.entryPoints().invoke(h.scene(), add), Result::NoCarrier);  // hidden
    label.setActive(true);
    EntryPoints::post(h.engine(), add);
    h.step(1);
    EXPECT_EQ(view.added, (std::vector<std::string>{"3"}));
}

TEST_F(RegistryTest, EntryPointsWithoutTextIgnoreAnyTextAndStoreEntryPointsReachTheStore) {
    store.iDiamond = 0;
    EXPECT_EQ(bridge.entryPoints().invoke(h.scene(), {"hNetworkMessage", "RewardAdOnRewarded", "1000"}), Result::Ran);
    EXPECT_EQ(store.iDiamond, 30);
    EXPECT_TRUE(EntryPoints::takesNoText("StageSelectManager", "MultiAIModeStart"));
    EXPECT_EQ(bridge.entryPoints().invoke(h.scene(), {"hDataManager", "NativeLoadData", "1|2"}), Result::Ran);
}
