#pragma once
// GoogleSlide: moves the account side menu in from the left edge and out again. On its first start
// it steps left by 0.34 of the screen width and slides in; requests during a slide are ignored.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hf {
class RectTransform;
}

namespace game {

class GoogleSlide : public hf::Component {
public:
    static constexpr float kInSpeed = 30 * 60;       // units per second while sliding in
    static constexpr float kOutSpeed = 50 * 60;      // units per second while sliding out
    static constexpr float kOffscreenShare = 0.34f;  // of the screen width, left of the edge
    static constexpr float kEdgeGap = 50;            // the slid-in slide's distance from the edge

    hf::Ref<hf::GameObject> googleObjects;  // the slide's panel, hidden when slid out
    hf::Ref<hf::GameObject> SlideGoogleBt;  // shown while the slide is out

    void SlideAppear();
    void SlideDisAppear();

    int state = 0;  // 0 still, 1 sliding in, -1 sliding out
    bool isMove = false;
    float winSizeX = 0;

protected:
    void start() override;
    void update() override;

private:
    hf::RectTransform* rect() const;
};

}  // namespace game
