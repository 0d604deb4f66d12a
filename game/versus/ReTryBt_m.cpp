/*
 * Turns a request flag set by the bridge into one endless pulse sequence, started from update.
 */
#include "game/versus/ReTryBt_m.h"

#include "engine/core/Engine.h"

namespace game {

void ReTryBt_m::onEnable() {
    RecvRematch = false;
    isStartCort = false;
}

void ReTryBt_m::update() {
    // isStartCort stays set until the next enable, so repeated requests cannot stack a second
    // pulse.
    if (!RecvRematch || isStartCort) return;
    RecvRematch = false;
    isStartCort = true;
    startSequence(pulse());
}

hf::Sequence ReTryBt_m::pulse() {
    for (;;) {
        co_await hf::waitSeconds(kPulseSeconds);
        transform().setLocalScale({kPulseScale, kPulseScale, 0});
        co_await hf::waitSeconds(kPulseSeconds);
        transform().setLocalScale({1, 1, 0});
    }
}

}  // namespace game
