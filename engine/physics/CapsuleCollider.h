#pragma once
// CapsuleCollider: a capsule of `radius` and total `height` (caps included) along local axis
// `direction` (0 x, 1 y, 2 z) around `center`.

#include "engine/physics/Collider.h"

namespace hf {

class CapsuleCollider : public Collider {
public:
    Vec3 center;
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
    ColliderShape shape() const override;
};

}  // namespace hf
