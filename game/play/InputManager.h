#pragma once
// InputManager: the play scene's touch dispatcher. It reports the first touch to every subscribed
// handler once per physics step and once per frame, in subscription order, and sets the world's
// gravity when created. One per play scene, found or created by Instance().

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

enum class InputType { MOUSE = 0, FINGER = 1 };

// (source, touch phase 0 began / 1 moved / 2 stationary / 3 ended, (x, y, 1) in pixels, id 0)
using touchDelegate = std::function<void(InputType, int, hf::Vec3, int)>;

class InputManager : public hf::Component {
public:
    static constexpr hf::Vec3 kGravity{0, -60, 0};  // units per second squared

    static InputManager& Instance(hf::Scene& scene);

    // Subscribes a handler; the returned number unsubscribes it.
    int addTouchEvent(touchDelegate handler);
    void removeTouchEvent(int subscription);
    std::size_t touchEventCount() const { return touchEvent.size(); }

protected:
    void awake() override;
    void fixedUpdate() override { Dispatch(); }
    void update() override { Dispatch(); }

private:
    void Dispatch();

    struct Subscriber {
        int id;
        touchDelegate handler;
    };
    std::vector<Subscriber> touchEvent;
    int nextId_ = 1;
};

}  // namespace game
