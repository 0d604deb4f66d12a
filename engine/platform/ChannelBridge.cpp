/*
 * Keeps one pending action for videos and one for purchases, and runs it when the matching report
 * arrives, directly or by name through runReport(). Requests store the action before telling the
 * listener, so a listener may report completion from inside its own call.
 */
#include "engine/platform/ChannelBridge.h"

#include "engine/core/NamedCall.h"
#include "engine/platform/Settings.h"

namespace hf {

void ChannelBridge::showRewardedVideo(std::function<void()> onComplete) {
    // Taken before the move, which leaves onComplete in an unspecified state.
    const bool hasAction = static_cast<bool>(onComplete);
    videoAction_ = std::move(onComplete);
    calls_.push_back("rewardedVideo");
    if (videoListener_) videoListener_(hasAction);
}

void ChannelBridge::pay(int product, std::function<void()> onSuccess) {
    payAction_ = std::move(onSuccess);
    lastProduct_ = product;
    calls_.push_back("pay");
    if (payListener_) payListener_(product);
}

std::string ChannelBridge::channelName() const {
    return settings_.getString(kNameKey, "none");
}
int ChannelBridge::ageRating() const {
    return settings_.getInt(kAgeKey, 18);
}

void ChannelBridge::reportVideoCompleted() {
    if (videoAction_) videoAction_();
}

void ChannelBridge::reportPurchaseSucceeded() {
    if (payAction_) payAction_();
}

// True means the call was recognised, even when no action was waiting to run.
bool ChannelBridge::runReport(const NamedCall& call) {
    if (call.object != kCallObject) return false;
    if (call.method == kVideoCompleted) {
        reportVideoCompleted();
    } else if (call.method == kPurchaseSucceeded) {
        reportPurchaseSucceeded();
    } else {
        return false;
    }
    return true;
}

}  // namespace hf
