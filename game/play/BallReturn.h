#pragma once
// BallReturn: the court's ball-return. It brings every landed ball back to rest on the ball line
// in front of the player: a gutter along the front rail, narrowed by the court's chute walls, calms
// them, a safety net puts a ball that left the court's volume (or lies stuck away from the line)
// on a free place of the line, and a held ball is kept on or above the floor. Built with the
// court by CourtBuilder; BallScript asks it where a held ball may be.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace hf {
class GameObject;
}

namespace hf {
class RigidBody;
}

namespace game {

class BallScript;

class BallReturn : public hf::Component {
public:
    // Court figures (world units), set by the court builder.
    struct Layout {
        float ballRadius = 0.45f;
        float floorYAtLine = 0;      // floor surface height at lineZ
        float floorSlope = 0;        // floor height change per unit of z
        float lineZ = 0;             // resting ball centres' depth on the ball line
        float lineHalfWidth = 4.0f;  // the line's half length (its ends are the chute walls)
        float spacing = 1.0f;        // between free places on the line
        float gutterDepth = 1.2f;    // the gutter: from the line this far toward the hoop
        hf::Vec3 volumeMin;          // the court's volume: a ball centre outside it has left the court
        hf::Vec3 volumeMax;
    };
    Layout layout;
    std::vector<hf::Ref<hf::GameObject>> balls;

    static constexpr float kGutterCalm = 6.0f;    // damping per second of a ball moving in the gutter
    static constexpr float kRestSpeed = 0.05f;    // slower than this a ball is at rest
    static constexpr float kStuckSeconds = 2.0f;  // still and away from the line this long: put back

    float floorY(float z) const { return layout.floorYAtLine + (z - layout.lineZ) * layout.floorSlope; }
    // Where a held ball at `p` may be: on or above the floor, inside the side walls.
    hf::Vec3 clampHeld(hf::Vec3 p) const;
    // True while `ball` is on the ball line: in the gutter, on the floor, not held.
    bool onLine(const hf::GameObject& ball) const;
    // The free place on the line nearest the middle for `ball` (others' places taken).
    hf::Vec3 freePlace(const hf::GameObject& ball) const;
    // Balls the safety net has put back on the line so far.
    int netReturns() const { return netReturns_; }

protected:
    void fixedUpdate() override;

private:
    // Per ball: its parts, looked up once (again only when they go), and its still time.
    struct Watch {
        const hf::GameObject* ball = nullptr;
        hf::Ref<BallScript> script;
        hf::Ref<hf::RigidBody> body;
        float stillSeconds = 0;
    };
    bool outside(hf::Vec3 p) const;
    bool inGutter(hf::Vec3 p) const;
    void putBack(hf::GameObject& ball);
    // Slows a moving ball at `p` in the gutter.
    void calm(hf::Vec3 p, hf::RigidBody* body, float dt);
    std::vector<Watch> watch_;
    int netReturns_ = 0;
};

}  // namespace game
