#pragma once
// RaycastHit: the closest collider a ray met, with the hit point, surface normal and distance.

#include "engine/core/Math.h"

namespace hf {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0;  // world units from the ray's origin
};

}  // namespace hf
