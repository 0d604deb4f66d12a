/*
 * Runs the timed gift and the event badge from flags and clock fields kept in the store. While
 * bIsGiftTime is false, update derives the countdown from the collection time and raises the flag
 * when the wait is over. Confirming the popup starts a delayed sequence that lowers the flag,
 * saves a new collection time and pays the coins, which sets the countdown going again. The event
 * flag is raised only at start; update can only lower it.
 */
#include "game/menu/GiftAndEventTimer.h"

#include <cstdio>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/host/MSG_KIND.h"
#include "game/host/hNetworkMessage.h"
#include "game/menu/MenuSound.h"
#include "game/menu/NoticeBanner.h"
#include "game/state/hDataManager.h"

namespace game {

namespace {
hf::LocalTime eventEnd(const hDataManager& s) {
    return {s.iEventEnd_Year, s.iEventEnd_Month, s.iEventEnd_Day, s.iEventEnd_hour, s.iEventEnd_min, s.iEventEnd_sec};
}
}  // namespace

std::int64_t GiftAndEventTimer::giftElapsedSeconds(const hDataManager& s, const hf::LocalTime& now) {
    // Days are compared only within one month, so a gift collected in the last minute of a month
    // is ready again as soon as the next month begins.
    if (s.iGiftRecv_Year != now.year || s.iGiftRecv_Month != now.month) return kGiftWaitSeconds;
    // Collected on day 5 at 23:55:00, now day 6 at 00:01:30: one hour difference gives 3600, the
    // minutes give -3240 and the seconds 30, so 390 seconds have passed and the countdown shows
    // 03:30.
    return (static_cast<std::int64_t>(now.day) * 24 + now.hour - s.iGiftRecv_hour -
            static_cast<std::int64_t>(s.iGiftRecv_Day) * 24) *
               3600 +
           (now.minute - static_cast<std::int64_t>(s.iGiftRecv_min)) * 60 + now.second - s.iGiftRecv_sec;
}

void GiftAndEventTimer::showGiftReady(bool ready) {
    if (_giftTimeFrame) _giftTimeFrame->setActive(!ready);
    if (_giftRecvBt) _giftRecvBt->setActive(ready);
}

void GiftAndEventTimer::start() {
    showGiftReady(hDataManager::getInstance(scene()).bIsGiftTime);
    eventStartCheck();
}

void GiftAndEventTimer::eventStartCheck() {
    hDataManager& s = hDataManager::getInstance(scene());
    const hf::LocalTime end = eventEnd(s);
    // An invalid end time counts as no event.
    s.bIsEventTime = end.valid() && engine().clock().now() < end;
    if (_EventDoubleImg) _EventDoubleImg->setActive(s.bIsEventTime);
}

void GiftAndEventTimer::update() {
    hDataManager& s = hDataManager::getInstance(scene());
    const hf::LocalTime now = engine().clock().now();
    if (!s.bIsGiftTime) {
        // Recomputed from the saved time on each frame instead of counted down, so time spent
        // outside the menu counts towards the wait too.
        const std::int64_t elapsed = giftElapsedSeconds(s, now);
        if (elapsed >= kGiftWaitSeconds) {
            s.iGiftTime_min = 10;
            s.iGiftTime_sec = 0;
            s.bIsGiftTime = true;
            showGiftReady(true);
        } else {
            // A clock set back makes the remaining time more than ten minutes; it is shown as is.
            const std::int64_t remaining = kGiftWaitSeconds - elapsed;
            s.iGiftTime_min = static_cast<int>(remaining / 60);
            s.iGiftTime_sec = static_cast<int>(remaining % 60);
            if (_giftTime) {
                char shown[32];
                std::snprintf(shown, sizeof shown, "%02d:%02d", s.iGiftTime_min, s.iGiftTime_sec);
                if (_giftTime->text() != shown) _giftTime->setText(shown);
            }
        }
    }
    if (s.bIsEventTime) {
        const hf::LocalTime end = eventEnd(s);
        // Less than one second left (whole seconds) or past the end.
        if (!end.valid() || end.toSeconds() - now.toSeconds() <= 0) {
            s.bIsEventTime = false;
            if (_EventDoubleImg) _EventDoubleImg->setActive(false);
        }
    }
}

void GiftAndEventTimer::GiftRecvBt() {
    if (_GiftOpenAnim) _GiftOpenAnim->setActive(true);
    if (_GiftRewardPopup) _GiftRewardPopup->setActive(false);
    if (_GiftRewardPanel) _GiftRewardPanel->setActive(true);
    MenuSound::play(*this, MenuSound::kGiftOpenSound);
}

void GiftAndEventTimer::GiftPopupOk() {
    // The flag covers the delay before the coins are paid; without it a second call in that time
    // would start another sequence and pay twice.
    if (confirming_) return;
    if (_GiftPopupOkBt) _GiftPopupOkBt->setInteractable(false);
    if (hDataManager::getInstance(scene()).iReviewCount >= kFullAdReviewCount)
        hNetworkMessage::getInstance(scene()).JniMessage(MSG_SHOWFULLAD, 0);
    confirming_ = true;
    startSequence(confirmGift());
}

hf::Sequence GiftAndEventTimer::confirmGift() {
    co_await hf::waitSeconds(kConfirmDelay);
    confirming_ = false;
    // Puts the panel back as the next opening expects it: panel and popup hidden, animation
    // active, confirm button usable.
    if (_GiftRewardPanel) _GiftRewardPanel->setActive(false);
    if (_GiftRewardPopup) _GiftRewardPopup->setActive(false);
    if (_GiftOpenAnim) _GiftOpenAnim->setActive(true);
    if (_GiftPopupOkBt) _GiftPopupOkBt->setInteractable(true);
    hDataManager& s = hDataManager::getInstance(scene());
    // The flag and the collection time change together, with no wait between them. If update saw
    // the lowered flag with the old time, it would find the wait already over and offer the gift
    // again.
    s.bIsGiftTime = false;
    s.SaveGiftRecvTime();
    s.iCoin = hDataManager::addClamped(s.iCoin, kGiftCoins);
    // Saved after the coins are added, so that the new balance is what gets stored.
    s.SaveData();
    NoticeBanner::Show(scene(), "+" + hDataManager::MakeCommaNum(kGiftCoins) + " COINS");
    showGiftReady(false);
}

}  // namespace game
