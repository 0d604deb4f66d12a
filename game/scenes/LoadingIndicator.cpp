/*
 * Builds a loading overlay on demand and turns its wheel on each update; the object's name is what
 * lets a repeated call find the first one.
 */
#include "game/scenes/LoadingIndicator.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/scenes/UiLayout.h"

namespace game {

namespace {
constexpr hf::Color kDim{0, 0, 0, 0.45f};
constexpr hf::Vec2 kWheelSize{140, 140};
}  // namespace

LoadingIndicator& LoadingIndicator::show(hf::Scene& scene) {
    // An object of this name without the component does not count, so a new overlay would still be
    // built.
    if (hf::GameObject* o = scene.find(kObjectName))
        if (auto* shown = o->getComponent<LoadingIndicator>()) return *shown;
    UiLayout ui(scene);
    hf::GameObject& root = scene.createObject(kObjectName);
    root.addComponent<hf::Canvas>().setSortOrder(kSortOrder);
    hf::GameObject& dim = ui.fill(root, "Dim");
    ui.image(dim, "", kDim).raycastTarget = true;  // takes every touch
    hf::GameObject& wheel = ui.node(root, "Wheel", {0.5f, 0.5f}, {0, 0}, kWheelSize);
    ui.image(wheel, kWheelPicture);
    auto& indicator = root.addComponent<LoadingIndicator>();
    indicator.wheel = &wheel;
    return indicator;
}

// At -240 degrees per second a full turn takes 1.5 seconds, and the turn is skipped while the
// reference is empty.
void LoadingIndicator::update() {
    // Real time: the screen below may have stopped game time (a popup).
    if (hf::GameObject* w = wheel.get())
        w->transform().rotate({0, 0, kSpinDegreesPerSecond * engine().time().unscaledDeltaTime});
}

}  // namespace game
