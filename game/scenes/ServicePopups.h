#pragma once
// ServicePopups: builds the consent popup (two pages, for the consent scene and the main menu)
// and the cross-promotion popup (main menu) under a canvas.

#include <functional>

namespace hf {
class GameObject;
}

namespace game {

class UiLayout;

class ServicePopups {
public:
    // The consent popup, hidden. Agree and disagree default to the popup's own handlers; the
    // consent scene passes its own.
    static hf::GameObject& gdprPopup(UiLayout& ui, hf::GameObject& canvas, std::function<void()> onAgree = {},
                                     std::function<void()> onDisagree = {}, bool closeButton = true);
    // The cross-promotion popup, hidden.
    static hf::GameObject& crossPopup(UiLayout& ui, hf::GameObject& canvas);
};

}  // namespace game
