#pragma once
// UiRenderer: turns the scene's UI tree into the frame's 2D list. Walks every shown Canvas (sort
// order, then creation order) depth first, parents before children and later siblings on top, the
// order UiEventSystem hit-tests in, and emits the shown, enabled Images and Texts in their
// RectTransforms' canvas rectangles (reference pixels).

namespace hf {

class GameObject;
class Scene;
class UiDrawList;

class UiRenderer {
public:
    // Tint of a button's picture while the button is not interactable (multiplied in).
    static constexpr float kDisabledShade = 0.78f;
    static constexpr float kDisabledAlpha = 0.5f;

    // Appends the scene's shown UI to `out` (does not clear it).
    static void collect(const Scene& scene, UiDrawList& out);

private:
    static void collectObject(const GameObject& object, UiDrawList& out);
};

}  // namespace hf
