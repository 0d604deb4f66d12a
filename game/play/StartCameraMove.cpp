/*
 * Picks the stage music and marks the flight as running in awake, then moves the rig each frame
 * until its local z falls to 0. actionKind ends the flight: once it is 2, update returns early and
 * onArrive is not called again.
 */
#include "game/play/StartCameraMove.h"

#include "engine/core/Engine.h"
#include "game/play/SoundManager.h"
#include "game/state/hDataManager.h"

namespace game {

void StartCameraMove::awake() {
    actionKind = 1;
    hDataManager& store = hDataManager::getInstance(scene());
    _bgm = SoundManager::StageMusic(store.iStageKind);
    if (store.bIsSound) SoundManager::Instance(scene()).PlayBGM(_bgm);
}

void StartCameraMove::update() {
    if (!isStart || actionKind != 1) return;
    const float dt = engine().time().deltaTime;
    hf::Transform& _transform = transform();
    const float side = isLeft ? -kSideSpeed : kSideSpeed;
    // Turning the step by the rig's local rotation makes the three speeds follow the rig's own
    // axes.
    _transform.translate(_transform.localRotation() * hf::Vec3{side * dt, -kDownSpeed * dt, -kBackSpeed * dt});
    if (_transform.localPosition().x >= kSideTurnX && !isLeft) isLeft = true;
    if (hf::GameObject* cam = _camera.get()) cam->transform().rotate({kPitchSpeed * dt, 0, 0});
    if (_transform.localPosition().z <= 0) {
        // The last step can overshoot z = 0, so the rig is put on its exact end position before
        // the handover.
        _transform.setPosition({0, 0.1f, 0});
        if (onArrive) onArrive();
        actionKind = 2;
    }
}

}  // namespace game
