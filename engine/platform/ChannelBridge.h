#pragma once
// ChannelBridge: the distribution channel's operations. The desktop form reads the channel name
// and age rating from settings ("none" and 18 by default); rewarded videos and purchases never
// complete unless a test or the desktop host's sandbox reports them. Every call is recorded, and
// a listener (the desktop host) may hear each video and payment request as it is made.

#include <functional>
#include <string>
#include <vector>

namespace hf {

class Settings;

class ChannelBridge {
public:
    static constexpr const char* kNameKey = "channel.name";
    static constexpr const char* kAgeKey = "channel.age";

    explicit ChannelBridge(const Settings& settings) : settings_(settings) {}

    // Told of each rewarded-video request: whether it came with a completion action (a request
    // without one leaves any reward to the host's own result).
    using VideoListener = std::function<void(bool hasAction)>;
    // Told of each payment request with its product number.
    using PayListener = std::function<void(int product)>;
    void setVideoListener(VideoListener listener) { videoListener_ = std::move(listener); }
    void setPayListener(PayListener listener) { payListener_ = std::move(listener); }

    void reportState(int state) { states_.push_back(state); }
    // Replaces any earlier action; it runs each time a completed video is reported.
    void showRewardedVideo(std::function<void()> onComplete);
    // Replaces any earlier action; it runs each time a successful purchase is reported.
    void pay(int product, std::function<void()> onSuccess);
    std::string channelName() const;  // "xiaomi", "oppo", "vivo", "hw", "hwedu", "hwiaa", "overseas", "none"
    int ageRating() const;
    bool rewardedVideoOffered() const { return videoOffered_; }
    bool purchaseOffered() const { return purchaseOffered_; }
    void openPrivacyNotice() { calls_.push_back("privacy"); }
    void openAgeNotice() { calls_.push_back("age"); }
    // The channel's exit: recorded, then the exit action runs (the desktop's: the program quits).
    void exit() {
        calls_.push_back("exit");
        if (exitAction_) exitAction_();
    }
    void setExitAction(std::function<void()> action) { exitAction_ = std::move(action); }
    void moreGames() { calls_.push_back("moreGames"); }

    // The channel's native side reports (tests, sandboxes).
    void reportVideoCompleted();
    void reportPurchaseSucceeded();
    void setOffers(bool video, bool purchase) {
        videoOffered_ = video;
        purchaseOffered_ = purchase;
    }

    const std::vector<int>& reportedStates() const { return states_; }
    const std::vector<std::string>& calls() const { return calls_; }
    int lastProduct() const { return lastProduct_; }

private:
    const Settings& settings_;
    std::function<void()> videoAction_;
    std::function<void()> payAction_;
    VideoListener videoListener_;
    PayListener payListener_;
    std::function<void()> exitAction_;
    std::vector<int> states_;
    std::vector<std::string> calls_;
    int lastProduct_ = -1;
    bool videoOffered_ = false;
    bool purchaseOffered_ = false;
};

}  // namespace hf
