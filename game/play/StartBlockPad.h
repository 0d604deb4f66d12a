#pragma once
// StartBlockPad: the challenge court's start gate. Two seconds into the level it plays its start
// sound and swings open about its own x axis (90 degrees a second); when its x angle reaches the
// 11-20 degree window it disappears and the stage clock starts (bTimeCountStart).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hf {
class AudioSource;
}

namespace game {

class StartBlockPad : public hf::Component {
public:
    static constexpr float kWaitSeconds = 2.0f;
    static constexpr float kTurnDegreesPerSecond = 1.5f * 60.0f;
    static constexpr float kStopAngleMin = 11.0f;  // degrees, inclusive
    static constexpr float kStopAngleMax = 20.0f;

    // 0 = waiting or done, -1 = swinging.
    int m_iIsMoveState = 0;
    // The gate's own sound source with its start sound (the court layout's; found on the gate).
    hf::Ref<hf::AudioSource> StartSound;

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    hf::Sequence openAfterWait();
};

}  // namespace game
