/*
 * Runs the gate as a small state machine: start launches a timed sequence, the sequence sets
 * m_iIsMoveState to -1, and update then turns the gate until its angle lies in the stop window.
 * Setting bTimeCountStart there is what the banner and the stage clock rely on.
 */
#include "game/play/StartBlockPad.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "game/state/hDataManager.h"

namespace game {

void StartBlockPad::awake() {
    if (!StartSound) StartSound = getComponent<hf::AudioSource>();
}

void StartBlockPad::start() {
    m_iIsMoveState = 0;
    startSequence(openAfterWait());
}

hf::Sequence StartBlockPad::openAfterWait() {
    co_await hf::waitSeconds(kWaitSeconds);
    // The sound setting is read after the wait, so a change made during those two seconds counts.
    if (hDataManager::getInstance(scene()).bIsSound && StartSound) StartSound->play();
    m_iIsMoveState = -1;
}

void StartBlockPad::update() {
    if (m_iIsMoveState != -1) return;
    hf::Transform& m_tTransform = transform();
    m_tTransform.rotate({kTurnDegreesPerSecond * engine().time().deltaTime, 0, 0});
    float angle = m_tTransform.eulerAngles().x;
    if (angle >= kStopAngleMin && angle <= kStopAngleMax) {
        m_iIsMoveState = 0;
        hDataManager::getInstance(scene()).bTimeCountStart = true;
        gameObject().setActive(false);
    }
}

}  // namespace game
