#pragma once
// CoinTurnning: one coin of the waiting panel's coin shower. It spins through seven frames and
// flies from its start toward the prize picture, fading, until it reaches the picture's height or
// passes its side of the panel; then it hides. The player's coins fly from the left, the
// opponent's from the right.

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace hf {
class Image;
class Scene;
}  // namespace hf

namespace game {

class CoinTurnning : public hf::Component {
public:
    static constexpr float kFrameSeconds = 0.02f;
    static constexpr const char* kFramePrefix = "UI/6_multiWaiting/Animation/gold-ani_";
    // The resource name the shower creates extra coins from.
    static constexpr const char* kCoinPrefab = "Prefabs/coinImg";

    std::array<std::string, 7> _img;  // _img1 .. _img7
    hf::Ref<hf::Image> myImage;
    hf::Ref<hf::GameObject> purposeImg;
    hf::Vec3 purposePosition, myPosition;
    hf::Vec2 moveVec;
    bool bIsMove = false;
    float imageAlpha = 1.0f;
    bool IsMyCoin = false;
    float randPos = 0;

    // Prepares a flight toward purposeImg from where the coin stands.
    void setInit();

    // The coin object the shower creates when its own coins are all in flight (kCoinPrefab).
    static hf::GameObject& Create(hf::Scene& scene, hf::GameObject& parent);

protected:
    void awake() override;
    void onEnable() override;
    void update() override;

private:
    hf::Sequence spin();
    int frame_ = 0;
};

}  // namespace game
