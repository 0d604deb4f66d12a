/*
 * Slides the rim back and forth around a home position once the player's score reaches the
 * threshold. Home comes from _rimCenter when wired and is read again each frame, so the path
 * follows that object; otherwise it is where the rim stood at start. Without a goal counter the
 * rim stays still.
 */
#include "game/versus/RimMove_m.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "game/play/GoalInCheck.h"
#include "game/state/hDataManager.h"
#include "game/versus/VersusTable.h"

namespace game {

void RimMove_m::awake() {
    if (Ring) VersusTable::ApplyRimLook(*Ring, hDataManager::getInstance(scene()).iRimSizeUP);
}

void RimMove_m::start() {
    if (!_score) _score = scene().findObjectOfType<GoalInCheck>(true);
    _moveDirection = engine().random().range(0, 1);
    saveCenter = _rimCenter ? _rimCenter->transform().position() : transform().position();
}

void RimMove_m::update() {
    if (!_score || _score->Score < kMoveFromScore) return;
    if (_rimCenter) saveCenter = _rimCenter->transform().position();
    const float step = kSpeed * engine().time().deltaTime * hDataManager::getInstance(scene()).fRimSpeed;
    hf::Vec3 p = transform().position();
    p.x += _moveDirection == 0 ? step : -step;
    transform().setPosition(p);
    // The turn is decided after the move, so the rim can pass the limit by up to one step before
    // coming back.
    if (p.x >= saveCenter.x + kReach)
        _moveDirection = 1;
    else if (p.x <= saveCenter.x - kReach)
        _moveDirection = 0;
    if (std::fabs(p.x - saveCenter.x) <= kSnap) transform().setPosition(saveCenter);
}

}  // namespace game
