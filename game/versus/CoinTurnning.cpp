/*
 * Runs a coin's flight from setInit, which records start and target and raises bIsMove, through
 * update, which moves and fades the coin until an end test deactivates it. The frame cycle runs
 * beside it as a sequence started on enable and shares frame_ with setInit. purposeImg must be set
 * before setInit, while IsMyCoin is read on every moving frame.
 */
#include "game/versus/CoinTurnning.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Wiring.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
constexpr float kSpeedX = -3.5f, kSpeedY = 5.5f;
constexpr float kFadePerSecond = 2.0f;
constexpr float kEndMargin = 10.0f;
constexpr hf::Vec2 kCoinSize{48, 48};

// Prefers the anchored position because update moves the coin in those coordinates and compares
// them with the target.
hf::Vec3 anchored(const hf::GameObject& o) {
    if (auto* rt = o.getComponent<hf::RectTransform>()) return {rt->anchoredPosition.x, rt->anchoredPosition.y, 0};
    return o.transform().localPosition();
}
}  // namespace

hf::GameObject& CoinTurnning::Create(hf::Scene& scene, hf::GameObject& parent) {
    hf::GameObject& coin = scene.createObject("coinImg", &parent);
    auto& rt = coin.addComponent<hf::RectTransform>();
    rt.sizeDelta = kCoinSize;
    auto& image = coin.addComponent<hf::Image>();
    image.setSprite(std::string(kFramePrefix) + "0");
    image.raycastTarget = false;
    coin.addComponent<CoinTurnning>();
    return coin;
}

void CoinTurnning::awake() {
    if (!myImage) myImage = getComponent<hf::Image>();
}

void CoinTurnning::onEnable() {
    imageAlpha = 1.0f;
    if (HF_WIRED(myImage)) myImage->color.a = imageAlpha;
    startSequence(spin());
}

hf::Sequence CoinTurnning::spin() {
    for (;;) {
        co_await hf::waitSeconds(kFrameSeconds);
        frame_ = (frame_ + 1) % static_cast<int>(_img.size());
        // Empty names are skipped, so a coin keeps its current sprite until setInit has filled the
        // array.
        if (myImage && !_img[static_cast<std::size_t>(frame_)].empty())
            myImage->setSprite(_img[static_cast<std::size_t>(frame_)]);
    }
}

void CoinTurnning::setInit() {
    if (!myImage) myImage = getComponent<hf::Image>();
    for (std::size_t i = 0; i < _img.size(); ++i) _img[i] = kFramePrefix + std::to_string(i);
    frame_ = engine().random().range(0, 6);
    if (HF_WIRED(myImage)) myImage->setSprite(_img[static_cast<std::size_t>(frame_)]);
    if (purposeImg) purposePosition = anchored(*purposeImg);
    myPosition = anchored(gameObject());
    randPos = static_cast<float>(engine().random().range(-100, 99));
    // x keeps the start position itself, y the distance to the target; both stay fixed, so the
    // speed is constant.
    moveVec = {myPosition.x, purposePosition.y - myPosition.y};
    bIsMove = true;
}

void CoinTurnning::update() {
    if (!bIsMove) return;
    const float dt = engine().time().deltaTime;
    // With IsMyCoin, start x 200 and randPos 50 this gives 150, so the coin moves at -525 units
    // per second and passes the side limit at x 60. A drop from y 300 to 100 runs at -1100 per
    // second and ends the flight sooner, after about 0.18 seconds.
    const float x = IsMyCoin ? moveVec.x - randPos : moveVec.x + randPos;
    auto* rt = getComponent<hf::RectTransform>();
    if (!rt) return;
    rt->anchoredPosition = rt->anchoredPosition + hf::Vec2{dt * x * kSpeedX, moveVec.y * kSpeedY * dt};
    imageAlpha -= kFadePerSecond * dt;
    if (HF_WIRED(myImage)) myImage->color.a = imageAlpha;
    const hf::Vec2 at = rt->anchoredPosition;
    const bool ended =
        at.y <= purposePosition.y || (IsMyCoin ? at.x <= randPos + kEndMargin : at.x >= randPos - kEndMargin);
    if (!ended) return;
    bIsMove = false;
    // Opacity is restored before hiding, so the faded value does not carry over to the next
    // flight.
    imageAlpha = 1.0f;
    if (HF_WIRED(myImage)) myImage->color.a = imageAlpha;
    gameObject().setActive(false);
}

}  // namespace game
