#pragma once
// StartCameraMove: the versus court's opening camera flight. The rig flies back, down and
// sideways while the camera pitches up; on arrival it is placed at (0, 0.1, 0) and hands over to
// the versus start gate (onArrive). It also starts the stage music at creation.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class StartCameraMove : public hf::Component {
public:
    static constexpr float kBackSpeed = 6.44f;    // units a second along the rig's -z
    static constexpr float kDownSpeed = 5.37f;    // along its -y
    static constexpr float kSideSpeed = 7.96f;    // along its x, right then left
    static constexpr float kSideTurnX = 7.96f;    // local x at which the flight turns left
    static constexpr float kPitchSpeed = -15.1f;  // camera degrees a second about its own x

    bool isStart = true;
    bool isLeft = false;
    int actionKind = 0;  // 1 = flying, 2 = done
    hf::Ref<hf::GameObject> _camera;
    // What the flight's end hands over to: start the versus gate and, with sound on, play its
    // start sound (set by the versus scene).
    std::function<void()> onArrive;

    const std::string& bgm() const { return _bgm; }

protected:
    void awake() override;
    void update() override;

private:
    std::string _bgm;
};

}  // namespace game
