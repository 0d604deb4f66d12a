#pragma once
// LightSettings: the 3D pass's one directional light and the two-tone ambient (sky above, ground
// below) every lit surface is shaded with.

#include "engine/core/Math.h"

namespace hf {

struct LightSettings {
    Vec3 direction{-0.35f, -1.0f, 0.45f};  // where the light shines to (world)
    Vec3 color{1.0f, 0.97f, 0.92f};
    Vec3 skyAmbient{0.62f, 0.66f, 0.74f};     // ambient from above
    Vec3 groundAmbient{0.38f, 0.34f, 0.32f};  // ambient from below
    bool operator==(const LightSettings&) const = default;
};

}  // namespace hf
