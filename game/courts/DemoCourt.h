#pragma once
// DemoCourt: a small court of primitives (floor, backdrop, backboard, rim torus, net cone, two
// balls with shadows) under a main camera, for renderer tests, benchmarks and looking at the
// court textures of one theme (1..6). Not a game scene.

#include "engine/core/Math.h"

namespace hf {
class Scene;
}

namespace game {

class DemoCourt {
public:
    // Where the demo puts things (world units).
    static constexpr hf::Vec3 kRing{0, 0, 0};
    static constexpr hf::Vec3 kBall{2.2f, 1.5f, -4.0f};
    static constexpr hf::Vec3 kFloorPoint{-3.0f, -8.0f, -6.0f};
    static constexpr float kBallRadius = 0.45f;

    static void build(hf::Scene& scene, int theme);
    // A sample in-game HUD as a UI tree (canvas "HudCanvas": scoreboard, clock bar, buttons, texts).
    static void hud(hf::Scene& scene);
};

}  // namespace game
