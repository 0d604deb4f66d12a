/*
 * Passes the first touch on to subscribers. Both fixedUpdate() and update() run Dispatch(), so a
 * handler can hear the same phase several times in one frame and must cope with repeats.
 */
#include "game/play/InputManager.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace game {

InputManager& InputManager::Instance(hf::Scene& scene) {
    return scene.singleInstance<InputManager>("InputManager");
}

void InputManager::awake() {
    engine().physics().setGravity(kGravity);
}

int InputManager::addTouchEvent(touchDelegate handler) {
    // Numbers only count up, so one left over from a removed handler does not match a later
    // subscriber.
    int id = nextId_++;
    touchEvent.push_back({id, std::move(handler)});
    return id;
}

void InputManager::removeTouchEvent(int subscription) {
    std::erase_if(touchEvent, [subscription](const Subscriber& s) { return s.id == subscription; });
}

void InputManager::Dispatch() {
    if (touchEvent.empty()) return;
    const hf::Input& input = engine().input();
    if (input.touchCount() == 0 || input.touchOwnedByUI()) return;
    const hf::Touch& touch = input.touch(0);
    int phase = static_cast<int>(touch.phase);
    if (phase < 0 || phase > 3) return;  // cancelled touches are not reported
    hf::Vec3 position{touch.position.x, touch.position.y, 1.0f};
    // A handler may subscribe more; those hear from the next report on.
    std::vector<Subscriber> handlers = touchEvent;
    // Because the loop runs over a copy, a handler removed during this report is still called in
    // it.
    for (const Subscriber& s : handlers) s.handler(InputType::FINGER, phase, position, 0);
}

}  // namespace game
