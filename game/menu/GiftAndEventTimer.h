#pragma once
// GiftAndEventTimer: the main menu's timed gift (1000 coins every 600 seconds: countdown, button,
// opening panel and confirmation) and the double-coin event badge, which it hides when the
// event's end time passes. Reads and saves the clocks in the store.

#include <cstdint>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hf {
class Button;
class Text;
}  // namespace hf

namespace game {

class hDataManager;

class GiftAndEventTimer : public hf::Component {
public:
    static constexpr std::int64_t kGiftWaitSeconds = 600;
    static constexpr int kGiftCoins = 1000;
    static constexpr float kConfirmDelay = 0.4f;   // seconds from the confirm tap to the coins
    static constexpr int kFullAdReviewCount = 50;  // from this review count on, ask for a full ad

    hf::Ref<hf::Text> _giftTime;             // the countdown, "mm:ss"
    hf::Ref<hf::GameObject> _giftTimeFrame;  // the countdown's frame
    hf::Ref<hf::GameObject> _giftRecvBt;     // the gift button
    hf::Ref<hf::GameObject> _GiftRewardPanel;
    hf::Ref<hf::GameObject> _GiftOpenAnim;     // the opening animation
    hf::Ref<hf::GameObject> _GiftRewardPopup;  // the popup announcing the reward
    hf::Ref<hf::Button> _GiftPopupOkBt;
    hf::Ref<hf::GameObject> _EventDoubleImg;  // the double-coin badge

    // The gift button: opens the panel with its animation.
    void GiftRecvBt();
    // The gift popup's confirm button: 0.4 seconds later pays the gift and restarts the wait.
    // A confirmation already under way is not started twice.
    void GiftPopupOk();

    // Seconds since the gift was collected, by the gift clock's rule (another month or year
    // than now counts as long past).
    static std::int64_t giftElapsedSeconds(const hDataManager& store, const hf::LocalTime& now);

protected:
    void start() override;
    void update() override;

private:
    hf::Sequence confirmGift();
    void showGiftReady(bool ready);
    void eventStartCheck();

    bool confirming_ = false;
};

}  // namespace game
