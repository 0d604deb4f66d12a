/*
 * Watches the opponent's score in the shared store and turns each rise into one timed fall, with
 * elapsed_ as both clock and on/off state.
 */
#include "game/versus/OppBallDrop.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/state/hDataManager.h"

namespace game {

void OppBallDrop::start() {
    // Points already on the board become the baseline, so they cause no drop.
    lastScore_ = hDataManager::getInstance(scene()).iEnemyScore;
    if (hf::GameObject* b = ball.get()) b->setActive(false);
}

void OppBallDrop::update() {
    const int score = hDataManager::getInstance(scene()).iEnemyScore;
    // A rise during a fall restarts it from the top; a lower score only moves the baseline.
    if (score > lastScore_) {
        ++drops_;
        elapsed_ = 0;
        if (hf::GameObject* b = ball.get()) b->setActive(true);
    }
    lastScore_ = score;
    if (elapsed_ < 0) return;
    hf::GameObject* b = ball.get();
    // Falling from rest: the drop covers kStartY - kEndY in kDropSeconds.
    elapsed_ += engine().time().deltaTime;
    const float t = elapsed_ / kDropSeconds;
    if (t >= 1.0f || !b) {
        elapsed_ = -1;
        if (b) b->setActive(false);
        return;
    }
    // Halfway through the time t is 0.5, so y is 2.4 - 4.6 * 0.25 = 1.25.
    b->transform().setLocalPosition({0, kStartY - (kStartY - kEndY) * t * t, 0});
}

}  // namespace game
