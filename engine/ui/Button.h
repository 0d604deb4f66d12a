#pragma once
// Button: a clickable UI element. Its object's RectTransform is the touch area; a click runs the
// bound handler while the button is interactable and shown. The target image is the picture that
// represents it (the renderer may tint it while not interactable).

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hf {

class Image;

class Button : public Component {
public:
    Button() = default;
    explicit Button(std::function<void()> onClick) : onClick_(std::move(onClick)) {}

    void setOnClick(std::function<void()> handler) { onClick_ = std::move(handler); }
    bool hasHandler() const { return static_cast<bool>(onClick_); }

    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }

    Image* targetImage() const { return target_.get(); }
    void setTargetImage(Image* image) { target_ = image; }

    // Whether touches may click it now: shown, enabled and interactable.
    bool clickable() const { return interactable_ && isActiveAndEnabled(); }
    // Runs the handler when clickable; returns whether it ran.
    bool click();

private:
    std::function<void()> onClick_;
    bool interactable_ = true;
    Ref<Image> target_;
};

}  // namespace hf
