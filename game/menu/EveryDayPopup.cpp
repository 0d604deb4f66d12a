/*
 * Plays the daily stamps one at a time. The start step enlarges the due stamps and holds the
 * animation through isFinish; the delayed sequence clears that flag, and update then shrinks the
 * stamp at GotItnum, showing the next one whenever a stamp settles at scale 1.
 */
#include "game/menu/EveryDayPopup.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "game/state/hDataManager.h"

namespace game {

namespace {
// Shrink rates in scale per second: stamp 1, stamps 2 to 6, stamp 7; today's stamp is slower.
constexpr float kFirstRate = 7, kFirstTodayRate = 3;
constexpr float kMiddleRate = 6, kMiddleTodayRate = 2;
constexpr float kLastRate = 2;
constexpr hf::Color kTodayColor{1.0f, 0.92f, 0.016f, 1.0f};  // yellow
}  // namespace

void EveryDayPopup::start() {
    everydayNum = hDataManager::getInstance(scene()).iEveryDay;
    // The day index comes from the file or the cloud record: its stamp index is a guarded sum.
    const int todayIndex = hDataManager::addClamped(everydayNum, -1);
    for (auto& stamp : GotIt)
        if (stamp) stamp->setActive(false);
    if (GotIt[0]) GotIt[0]->setActive(true);
    for (int i = 0; i < kDays; ++i) {
        if (!GotIt[i]) continue;
        hf::Transform& t = GotIt[i]->transform();
        // With everydayNum 3, indexes 0 to 2 grow by 1 in x and y, and index 2 gets today's
        // colour.
        if (i < everydayNum) {
            hf::Vec3 s = t.localScale();
            t.setLocalScale({s.x + 1, s.y + 1, s.z});
        }
        if (i == todayIndex)
            if (auto* image = GotIt[i]->getComponent<hf::Image>()) image->color = kTodayColor;
    }
    // Keeps update idle during the delay; otherwise the first stamp would start shrinking at once.
    isFinish = true;
    GotItnum = 0;
    startSequence(startAnimation());
}

hf::Sequence EveryDayPopup::startAnimation() {
    co_await hf::waitSeconds(kAnimationDelay);
    isFinish = false;
}

float EveryDayPopup::shrinkRate(int n) const {
    const bool today = n == hDataManager::addClamped(everydayNum, -1);
    if (n == 0) return today ? kFirstTodayRate : kFirstRate;
    if (n < kDays - 1) return today ? kMiddleTodayRate : kMiddleRate;
    return kLastRate;
}

void EveryDayPopup::update() {
    if (isFinish) return;
    hf::GameObject* stamp = GotIt[GotItnum].get();
    if (!stamp) {
        isFinish = true;
        return;
    }
    hf::Transform& t = stamp->transform();
    // Scaled by frame time, so the speed does not depend on the frame rate: going from 2 to 1 at
    // rate 2 takes half a second.
    const float step = shrinkRate(GotItnum) * engine().time().deltaTime;
    hf::Vec3 s = t.localScale();
    s.x -= step;
    s.y -= step;
    if (s.x > 1) {
        t.setLocalScale(s);
        return;
    }
    // Sets exactly 1, since the last step usually overshoots.
    t.setLocalScale({1, 1, s.z});
    if (GotItnum == hDataManager::addClamped(everydayNum, -1) || GotItnum == kDays - 1) {
        isFinish = true;
        return;
    }
    ++GotItnum;
    if (GotIt[GotItnum]) GotIt[GotItnum]->setActive(true);
}

}  // namespace game
