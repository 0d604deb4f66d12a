#pragma once
// OptionSlide: moves the option side menu in from the right edge and out again, showing its
// consent button only when the consent service asks for it. On its first start it steps right by
// 0.34 of the reference width and slides in; requests during a slide are ignored.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hf {
class RectTransform;
}

namespace game {

class OptionSlide : public hf::Component {
public:
    static constexpr float kInSpeed = 60 * 30;   // units per second while sliding in
    static constexpr float kOutSpeed = 50 * 60;  // units per second while sliding out
    static constexpr float kOffscreenShare = 0.34f;

    hf::Ref<hf::GameObject> googleObject;   // the slide's panel, hidden when slid out
    hf::Ref<hf::GameObject> SlideGoogleBt;  // shown while the slide is out
    hf::Ref<hf::GameObject> SlideGdprBt;    // the consent button

    void SlideAppear();
    void SlideDisAppear();

    int state = 0;  // 0 still, -1 sliding in, 1 sliding out
    bool isMove = false;
    float winSizeX = 0;

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    hf::RectTransform* rect() const;
};

}  // namespace game
