// The channel bridge's desktop form: actions replaced by each request and run on each reported
// completion; the listener (the desktop host's sandbox) hears every request as it is made.

#include <gtest/gtest.h>

#include "engine/platform/ChannelBridge.h"
#include "engine/platform/Settings.h"

namespace {

TEST(ChannelBridge, ListenersHearEachRequestAndCompletionsRunTheLatestAction) {
    hf::Settings settings;
    hf::ChannelBridge bridge(settings);
    std::vector<std::string> heard;
    bridge.setVideoListener([&](bool hasAction) { heard.push_back(hasAction ? "video+action" : "video"); });
    bridge.setPayListener([&](int product) { heard.push_back("pay " + std::to_string(product)); });
    int first = 0, second = 0, paid = 0;
    bridge.showRewardedVideo([&] { ++first; });
    bridge.showRewardedVideo([&] { ++second; });
    bridge.reportVideoCompleted();
    bridge.reportVideoCompleted();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2);
    bridge.showRewardedVideo({});
    bridge.reportVideoCompleted();  // no action: nothing runs
    EXPECT_EQ(second, 2);
    bridge.pay(3, [&] { ++paid; });
    bridge.reportPurchaseSucceeded();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(bridge.lastProduct(), 3);
    EXPECT_EQ(heard, (std::vector<std::string>{"video+action", "video+action", "video", "pay 3"}));
    EXPECT_EQ(bridge.calls(), (std::vector<std::string>{"rewardedVideo", "rewardedVideo", "rewardedVideo", "pay"}));
}

TEST(ChannelBridge, TheExitIsRecordedAndRunsTheExitAction) {
    hf::Settings settings;
    hf::ChannelBridge bridge(settings);
    bridge.exit();  // no action: only recorded
    int exits = 0;
    bridge.setExitAction([&] { ++exits; });
    bridge.exit();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(bridge.calls(), (std::vector<std::string>{"exit", "exit"}));
}

}  // namespace
