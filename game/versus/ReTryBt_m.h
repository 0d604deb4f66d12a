#pragma once
// ReTryBt_m: the result screen's rematch button. When the opponent asks for a rematch first it
// pulses (1.1 and back every 0.2 seconds) while it is shown.

#include "engine/core/Component.h"

namespace game {

class ReTryBt_m : public hf::Component {
public:
    static constexpr float kPulseSeconds = 0.2f;
    static constexpr float kPulseScale = 1.1f;

    bool RecvRematch = false;
    bool isStartCort = false;

    // Bridge: the opponent's rematch request.
    void SetRecvRematch() { RecvRematch = true; }

protected:
    void onEnable() override;
    void update() override;

private:
    hf::Sequence pulse();
};

}  // namespace game
