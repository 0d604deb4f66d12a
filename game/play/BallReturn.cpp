#include "game/play/BallReturn.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/RigidBody.h"
#include "game/play/BallScript.h"

namespace game {

namespace {

constexpr float kOnFloor = 0.35f;    // a ball centre this far above its resting height still lies on the floor
constexpr float kPlaceLift = 0.02f;  // a put-back ball drops onto the floor from this high
constexpr float kStillSpeed = 0.5f;  // slower than this away from the line counts toward stuck
constexpr float kBehindRow = 0.3f;   // a ball this far behind the line's centres sits behind the row
constexpr float kTouchGap = 0.05f;   // balls closer than two radii plus this touch

bool held(const hf::GameObject& ball) {
    const auto* script = ball.getComponent<BallScript>();
    return script && script->isHeld();
}

float horizontalDistance(hf::Vec3 a, hf::Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

hf::Vec3 BallReturn::clampHeld(hf::Vec3 p) const {
    const float r = layout.ballRadius;
    p.x = std::clamp(p.x, layout.volumeMin.x + r, layout.volumeMax.x - r);
    p.y = std::max(p.y, floorY(p.z) + r + kPlaceLift);
    return p;
}

bool BallReturn::inGutter(hf::Vec3 p) const {
    return p.z < layout.lineZ + layout.gutterDepth && p.y < floorY(p.z) + layout.ballRadius + kOnFloor;
}

bool BallReturn::outside(hf::Vec3 p) const {
    return p.x < layout.volumeMin.x || p.x > layout.volumeMax.x || p.z < layout.volumeMin.z ||
           p.z > layout.volumeMax.z || p.y > layout.volumeMax.y || p.y < floorY(p.z);
}

bool BallReturn::onLine(const hf::GameObject& ball) const {
    hf::Vec3 p = ball.transform().position();
    // The chute walls widen up the court: a ball in the corner of the gutter lies a little further out.
    return ball.activeInHierarchy() && !held(ball) && inGutter(p) &&
           std::fabs(p.x) <= layout.lineHalfWidth + layout.ballRadius;
}

hf::Vec3 BallReturn::freePlace(const hf::GameObject& ball) const {
    const float r = layout.ballRadius;
    const float y = floorY(layout.lineZ) + r + kPlaceLift;
    hf::Vec3 best{0, y, layout.lineZ};
    float bestGap = -1;
    // Places from the middle outward: 0, -1, +1, -2, +2, ... spacings.
    int places = 1 + 2 * static_cast<int>((layout.lineHalfWidth - r) / layout.spacing);
    for (int k = 0; k < places; ++k) {
        float step = static_cast<float>((k + 1) / 2) * layout.spacing;
        hf::Vec3 place{k % 2 == 1 ? -step : step, y, layout.lineZ};
        float gap = 1e9f;
        for (const auto& ref : balls) {
            const hf::GameObject* other = ref.get();
            if (!other || other == &ball || !other->activeInHierarchy()) continue;
            gap = std::min(gap, horizontalDistance(other->transform().position(), place));
        }
        if (gap >= 2 * r + kTouchGap) return place;
        if (gap > bestGap) {
            bestGap = gap;
            best = place;
        }
    }
    return best;  // a full line: the least crowded place
}

void BallReturn::putBack(hf::GameObject& ball) {
    ball.transform().setPosition(freePlace(ball));
    if (auto* body = ball.getComponent<hf::RigidBody>()) {
        body->setVelocity({});
        body->setAngularVelocity({});
    }
    ++netReturns_;
}

void BallReturn::calm(hf::Vec3 p, hf::RigidBody* body, float dt) {
    if (!body) return;
    hf::Vec3 v = body->velocity();
    if (v.length() < kRestSpeed) return;  // at rest: left alone so it can sleep
    if (body->isSleeping()) return;
    // A ball behind the row is left to the slope, which squeezes it in between the others.
    if (p.z > layout.lineZ + kBehindRow) return;
    // The gutter's soft lining takes a rolling ball's speed along the line.
    float k = std::exp(-kGutterCalm * dt);
    body->setVelocity({v.x * k, v.y, v.z * k});
    body->setAngularVelocity(body->angularVelocity() * k);
}

void BallReturn::fixedUpdate() {
    const float dt = engine().time().fixedDeltaTime;
    watch_.resize(balls.size());
    for (std::size_t i = 0; i < balls.size(); ++i) {
        hf::GameObject* ball = balls[i].get();
        Watch& w = watch_[i];
        if (w.ball != ball) w = {ball, {}, {}, 0};
        if (!ball || !ball->activeInHierarchy()) {
            w.stillSeconds = 0;
            continue;
        }
        // Looked up again only while missing: a part added or replaced later is still found.
        if (!w.script) w.script = ball->getComponent<BallScript>();
        if (!w.body) w.body = ball->getComponent<hf::RigidBody>();
        BallScript* script = w.script.get();
        if (script && script->destroyed()) script = ball->getComponent<BallScript>();
        hf::RigidBody* body = w.body.get();
        if (body && body->destroyed()) body = ball->getComponent<hf::RigidBody>();
        if (script && script->isHeld()) {
            w.stillSeconds = 0;
            continue;
        }
        hf::Vec3 p = ball->transform().position();
        if (outside(p)) {
            putBack(*ball);
            w.stillSeconds = 0;
            continue;
        }
        if (inGutter(p)) {
            w.stillSeconds = 0;
            calm(p, body, dt);
            continue;
        }
        // Lodged somewhere (between ring and board, on a ledge): the net takes it back.
        bool still = !body || body->velocity().length() < kStillSpeed;
        w.stillSeconds = still ? w.stillSeconds + dt : 0;
        if (w.stillSeconds >= kStuckSeconds) {
            putBack(*ball);
            w.stillSeconds = 0;
        }
    }
}

}  // namespace game
