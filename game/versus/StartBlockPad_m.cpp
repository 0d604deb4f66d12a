/*
 * Turns the pad while bIsMove is set and, on reaching the stop window, releases the match clock
 * through the shared store.
 */
#include "game/versus/StartBlockPad_m.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Wiring.h"
#include "game/state/hDataManager.h"

namespace game {

void StartBlockPad_m::awake() {
    if (!StartSound) StartSound = getComponent<hf::AudioSource>();
}

void StartBlockPad_m::update() {
    if (!bIsMove) return;
    hf::Transform& _transform = transform();
    _transform.rotate({kTurnDegreesPerSecond * engine().time().deltaTime, 0, 0});
    const float angle = _transform.eulerAngles().x;
    // At 90 degrees a second the 9-degree window lasts a tenth of a second, so at 60 frames a
    // second the 1.5-degree steps cannot jump over it.
    if (angle < kStopAngleMin || angle > kStopAngleMax) return;
    bIsMove = false;
    hDataManager::getInstance(scene()).bTimeCountStart = true;
    if (HF_WIRED(OppStage)) OppStage->setActive(false);
}

}  // namespace game
