#pragma once
// SphereCollider: a sphere of `radius` around `center` (local space; scaled by the largest axis).

#include "engine/physics/Collider.h"

namespace hf {

class SphereCollider : public Collider {
public:
    Vec3 center;
    float radius = 0.5f;
    ColliderShape shape() const override;
};

}  // namespace hf
