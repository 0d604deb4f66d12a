#include "game/play/BasketFeedback.h"

#include "engine/core/Engine.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTween.h"
#include "game/state/LocalSettings.h"

namespace game {

namespace {

// Colours: a basket's burst and points in white, a clean one's in gold.
constexpr hf::Color kPlain{1, 1, 1, 1};
constexpr hf::Color kGold{1.0f, 0.84f, 0.25f, 1};
constexpr hf::Color kStreakColor{1.0f, 0.55f, 0.2f, 1};

// Burst: from a small flash to its full size, fading as it grows.
constexpr float kBurstSeconds = 0.45f, kCleanBurstSeconds = 0.6f;
constexpr float kBurstScale = 1.3f, kCleanBurstScale = 1.9f;
// Points: rise from just above the hoop, fading over the second half.
constexpr hf::Vec2 kPointsStart{0, 50}, kPointsRise{0, 170};
constexpr float kPointsSeconds = 0.9f;
constexpr int kPointsSize = 64, kCleanPointsSize = 84;
// Streak: a line in the middle of the screen, popping in and fading.
constexpr hf::Vec2 kStreakAt{360, 560};  // on the open court between the hoop and the balls
constexpr float kStreakSeconds = 1.3f;

}  // namespace

std::string BasketFeedback::StreakText(int count) {
    return std::to_string(count) + " IN A ROW!";
}

hf::Vec2 BasketFeedback::canvasPointOf(hf::Vec3 world) const {
    hf::Camera* camera = hf::Camera::main(scene());
    hf::UiTween* element = burst.get();
    auto* rect = element ? element->getComponent<hf::RectTransform>() : nullptr;
    hf::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!camera || !canvas) return {360, 640};
    hf::Vec3 s = camera->worldToScreenPoint(world);
    return canvas->screenToReference({s.x, s.y});
}

void BasketFeedback::OnBasket(int addScore, hf::Vec3 hoop) {
    const bool clean = addScore == 3;
    ++streak_;
    const hf::Vec2 at = canvasPointOf(hoop);
    if (hf::UiTween* b = burst.get()) {
        if (auto* image = b->getComponent<hf::Image>()) image->color = clean ? kGold : kPlain;
        b->play({at, 0.3f, 1.0f}, {at, clean ? kCleanBurstScale : kBurstScale, 0.0f},
                clean ? kCleanBurstSeconds : kBurstSeconds, 0.3f);
    }
    if (hf::UiTween* p = points.get()) {
        if (auto* text = p->getComponent<hf::Text>()) {
            text->setText("+" + std::to_string(addScore));
            text->color = clean ? kGold : kPlain;
            text->fontSize = clean ? kCleanPointsSize : kPointsSize;
        }
        p->play({at + kPointsStart, 0.8f, 1.0f}, {at + kPointsStart + kPointsRise, 1.0f, 0.0f}, kPointsSeconds, 0.5f);
    }
    if (streak_ >= kStreakFrom)
        if (hf::UiTween* s = streak.get()) {
            if (auto* text = s->getComponent<hf::Text>()) {
                text->setText(StreakText(streak_));
                text->color = kStreakColor;
            }
            s->play({kStreakAt, 0.6f, 1.0f}, {kStreakAt + hf::Vec2{0, 40}, 1.1f, 0.0f}, kStreakSeconds, 0.6f);
        }
    hf::Device& device = engine().device();
    if (device.canVibrate() && LocalSettings::vibrationOn(engine().settings()))
        device.vibrate(clean ? kCleanVibrateMs : kVibrateMs);
}

void BasketFeedback::OnMiss() {
    streak_ = 0;
}

}  // namespace game
