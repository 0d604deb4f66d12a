/*
 * Turns the first touch of a frame into button presses and clicks. A hook added in awake calls
 * poll each time the engine runs its poll hooks. On touch begin, poll hit-tests the point and
 * remembers the button in pressed_; on touch end it tests again and clicks if the same button
 * answers. The hit test converts screen pixels to reference pixels, then searches the outermost
 * canvases from the top down.
 */
#include "engine/ui/UiEventSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace hf {

namespace {

// Whether the object itself takes touches: a shown picture or label marked as a target, or a
// button (whose rectangle is its touch area even without a picture).
bool isTouchTarget(const GameObject& o) {
    if (auto* b = o.getComponent<Button>(); b && b->enabled()) return true;
    if (auto* i = o.getComponent<Image>(); i && i->enabled() && i->raycastTarget) return true;
    if (auto* t = o.getComponent<Text>(); t && t->enabled() && t->raycastTarget) return true;
    return false;
}

Button* ownerButton(const GameObject& o) {
    for (const GameObject* at = &o; at; at = at->parent()) {
        if (auto* b = at->getComponent<Button>(); b && b->enabled()) return b;
        // Checked after the object's own button, so a button on the Canvas object still counts but
        // the search goes no higher.
        if (at->getComponent<Canvas>()) break;
    }
    return nullptr;
}

}  // namespace

UiEventSystem& UiEventSystem::getInstance(Scene& scene) {
    if (auto* recorded = scene.instance<UiEventSystem>()) return *recorded;
    if (auto* found = scene.findObjectOfType<UiEventSystem>(true)) {
        scene.recordInstance(found);
        return *found;
    }
    GameObject& carrier = scene.createObject("UiEventSystem");
    auto& system = carrier.addComponent<UiEventSystem>();
    system.ensureAwake();
    scene.recordInstance(&system);
    return system;
}

void UiEventSystem::awake() {
    gameObject().setPersistent(true);
    scene().recordInstance(this);
    // A second awake would otherwise add a second hook and poll twice per frame.
    if (hooked_) return;
    hooked_ = true;
    engine().addPollHook([self = Ref<UiEventSystem>(this)] {
        if (UiEventSystem* s = self.get(); s && s->isActiveAndEnabled()) s->poll();
    });
}

Button* UiEventSystem::hitInSubtree(const GameObject& object, Vec2 point, bool& blocked) const {
    if (!object.activeInHierarchy() || object.destroyed()) return nullptr;
    const auto& kids = object.children();
    // Reverse order meets the last drawn child first, and children come before the object itself.
    // The parent's rectangle is not checked here, so a child lying outside it can still be hit.
    for (auto it = kids.rbegin(); it != kids.rend() && !blocked; ++it)
        if (Button* b = hitInSubtree(**it, point, blocked)) return b;
    if (blocked) return nullptr;
    auto* rt = object.getComponent<RectTransform>();
    if (!rt || !isTouchTarget(object) || !rt->worldRect().contains(point)) return nullptr;
    // Null alone can't tell "nothing here" from "covered by something not clickable"; this flag
    // does, and it stops the search in the callers too.
    blocked = true;  // the topmost target decides, clickable or not
    Button* b = ownerButton(object);
    return b && b->clickable() ? b : nullptr;
}

Button* UiEventSystem::hitTest(Vec2 referencePoint) const {
    std::vector<const Canvas*> canvases;
    for (const auto& o : scene().objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        auto* c = o->getComponent<Canvas>();
        if (!c || !c->enabled()) continue;
        bool nested = false;
        // A nested canvas is reached through its outermost canvas's subtree, so listing it as well
        // would test it twice, and out of its drawing order.
        for (GameObject* at = o->parent(); at && !nested; at = at->parent())
            nested = at->getComponent<Canvas>() != nullptr;
        if (!nested) canvases.push_back(c);
    }
    // Creation order within a sort order; the last drawn is tested first.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder() < b->sortOrder(); });
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        bool blocked = false;
        Button* b = hitInSubtree((*it)->gameObject(), referencePoint, blocked);
        // A blocking target ends the search even when b is null, so a plain image on an upper
        // canvas shields the buttons on lower ones.
        if (blocked) return b;
    }
    return nullptr;
}

Button* UiEventSystem::hitTestScreen(Vec2 screenPixels) const {
    Canvas::Viewport v = Canvas::viewportFor(engine().input().screenSize());
    // With a viewport origin of 100 and a scale of 2, pixel 300 becomes reference 100.
    return hitTest((screenPixels - v.origin) / v.scale);
}

bool UiEventSystem::clickPath(std::string_view path) const {
    GameObject* o = scene().find(path);
    if (!o) return false;
    auto* b = o->getComponent<Button>();
    return b && b->click();
}

Button* UiEventSystem::pressed() const {
    return pressed_.get();
}

void UiEventSystem::poll() {
    Input& input = engine().input();
    if (input.touchCount() == 0) {
        pressed_ = nullptr;
        return;
    }
    const Touch& t = input.touch(0);
    switch (t.phase) {
        case TouchPhase::Began:
            pressed_ = hitTestScreen(t.position);
            if (pressed_) input.setTouchOwnedByUI(true);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary: break;
        case TouchPhase::Ended: {
            Button* down = pressed_.get();
            // Cleared before the click, so code run by the click already sees pressed() empty.
            pressed_ = nullptr;
            // The second test drops the click if the button has since been covered or is no longer
            // clickable. Movement in between is ignored, so sliding off and back still clicks.
            if (down && hitTestScreen(t.position) == down) down->click();
            break;
        }
        case TouchPhase::Canceled: pressed_ = nullptr; break;
    }
}

}  // namespace hf
