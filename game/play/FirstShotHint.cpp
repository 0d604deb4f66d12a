/*
 * Plays a repeating hand slide over a ball that can be picked up until a first basket is recorded,
 * and a separate cue for slow throws. update() drives the loop: it waits out wait_, asks
 * restingBall() for a target, turns its position into canvas points and starts the slide.
 * finished_ mirrors the stored first-basket fact, read in start() and set in OnBasket(), and ends
 * the loop for good. The slow cue does not depend on it.
 */
#include "game/play/FirstShotHint.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTween.h"
#include "game/play/BallReturn.h"
#include "game/play/BallScript.h"
#include "game/play/BallsManager.h"
#include "game/state/LocalSettings.h"
#include "game/state/hDataManager.h"

namespace game {

namespace {
// The hand ends its slide this far above mid-screen (canvas points), where a flick has thrown.
constexpr float kSlideEndAboveMiddle = 90.0f;
// The cue rises a little over the balls and fades.
constexpr hf::Vec2 kCueAt{360, 520}, kCueRise{0, 60};
constexpr float kCueSeconds = 1.2f;
}  // namespace

void FirstShotHint::start() {
    finished_ = LocalSettings::firstBasketMade(engine().settings());
    if (finished_)
        if (hf::UiTween* h = hand.get()) h->stop();
}

bool FirstShotHint::handShown() const {
    const hf::UiTween* h = hand.get();
    return h && h->gameObject().activeInHierarchy();
}

void FirstShotHint::OnBasket() {
    if (finished_) return;
    finished_ = true;
    LocalSettings::markFirstBasket(engine().settings());
    if (hf::UiTween* h = hand.get()) h->stop();
}

void FirstShotHint::OnSlowThrow() {
    hf::Settings& settings = engine().settings();
    if (!LocalSettings::slowCueDue(settings)) return;
    // Counted before the cue is looked up, so a throw uses up one showing even when no cue element
    // is wired.
    LocalSettings::countSlowCue(settings);
    if (hf::UiTween* cue = fasterCue.get())
        cue->play({kCueAt, 0.7f, 1.0f}, {kCueAt + kCueRise, 1.0f, 0.0f}, kCueSeconds, 0.6f);
}

hf::Vec2 FirstShotHint::canvasPointOf(hf::Vec3 world) const {
    hf::Camera* camera = hf::Camera::main(scene());
    const hf::UiTween* h = hand.get();
    auto* rect = h ? h->getComponent<hf::RectTransform>() : nullptr;
    hf::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!camera || !canvas) return {360, 300};
    hf::Vec3 s = camera->worldToScreenPoint(world);
    return canvas->screenToReference({s.x, s.y});
}

// The ball on the return line that can be picked up now, nearest the middle of the screen.
hf::GameObject* FirstShotHint::restingBall() const {
    BallReturn* line = scene().findObjectOfType<BallReturn>();
    hf::Camera* camera = hf::Camera::main(scene());
    if (!line || !camera) return nullptr;
    const float middle = engine().input().screenSize().x * 0.5f;
    hf::GameObject* best = nullptr;
    float bestDistance = 0;
    for (const auto& ref : line->balls) {
        hf::GameObject* ball = ref.get();
        if (!ball || !line->onLine(*ball)) continue;
        auto* script = ball->getComponent<BallScript>();
        const hf::Vec3 at = camera->worldToScreenPoint(ball->transform().position());
        if (!script || !script->CanCatch({at.x, at.y, 1})) continue;
        const float distance = std::fabs(at.x - middle);
        // Only a strictly nearer ball wins, so of two equally distant ones the earlier in the list
        // stays. With the middle at 360, balls at x 200 and 430 are 160 and 70 away, and the
        // second is taken.
        if (!best || distance < bestDistance) {
            best = ball;
            bestDistance = distance;
        }
    }
    return best;
}

void FirstShotHint::update() {
    if (finished_) return;
    hf::UiTween* h = hand.get();
    if (!h) return;
    const bool held = BallsManager::Instance(scene())._isCatch;
    if (held || hDataManager::getInstance(scene()).bIsPopup) {
        if (h->playing()) h->stop();
        // Refilled on every frame of a hold or popup, so the hand returns only after a full 0.6 s
        // without either.
        wait_ = kPauseSeconds;
        return;
    }
    if (h->playing()) return;
    // Unscaled time keeps the hint going while game time is stopped. The pause counts from the end
    // of a slide, since the check above returns while one plays.
    wait_ -= engine().time().unscaledDeltaTime;
    if (wait_ > 0) return;
    hf::GameObject* ball = restingBall();
    // wait_ stays at or below zero here, so the search runs again next frame.
    if (!ball) return;
    const hf::Vec2 from = canvasPointOf(ball->transform().position());
    const hf::Vec2 to{from.x, hf::Canvas::kReferenceResolution.y * 0.5f + kSlideEndAboveMiddle};
    // The finger rests on the ball a moment, then flicks up past the middle.
    h->play({from, 1.0f, 1.0f}, {to, 0.9f, 0.0f}, kHandSeconds, 0.6f, kHoldSeconds);
    wait_ = kPauseSeconds;
}

}  // namespace game
