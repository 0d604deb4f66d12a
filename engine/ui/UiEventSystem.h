#pragma once
// UiEventSystem: routes the first touch to UI buttons before the game sees it. A touch that begins
// on a clickable button belongs to the UI for its whole life (Input::touchOwnedByUI) and clicks
// that button when it ends over it again. One per engine: a component on a kept-across-scenes
// object, created by the first Canvas (or getInstance), polled at frame step 1.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace hf {

class Button;
class GameObject;
class Scene;

class UiEventSystem : public Component {
public:
    // Finds the event system, or creates the object "UiEventSystem" carrying it.
    static UiEventSystem& getInstance(Scene& scene);

    // The button a touch at `referencePoint` (reference pixels, origin bottom-left) would press:
    // the topmost touch target under it decides (canvases by sort order, later siblings above
    // earlier ones, children above parents); its own or nearest ancestor button answers when it
    // is clickable. Empty when nothing clickable is on top.
    Button* hitTest(Vec2 referencePoint) const;
    // The same for a point in screen pixels (letterboxed to the reference rectangle).
    Button* hitTestScreen(Vec2 screenPixels) const;

    // Clicks the button on the active object at `path` ("Canvas/Popup/OkBt"); false when there is
    // no such shown object, it has no button, or the button is not clickable.
    bool clickPath(std::string_view path) const;

    // The button the current touch pressed (empty when the touch is not the UI's).
    Button* pressed() const;

    // Frame step 1: reads this frame's touch.
    void poll();

protected:
    void awake() override;

private:
    Button* hitInSubtree(const GameObject& object, Vec2 point, bool& blocked) const;
    Ref<Button> pressed_;
    bool hooked_ = false;
};

}  // namespace hf
