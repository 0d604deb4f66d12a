#pragma once
// BoxCollider: a box of edge lengths `size` around `center` (local space, scaled per axis).

#include "engine/physics/Collider.h"

namespace hf {

class BoxCollider : public Collider {
public:
    Vec3 center;
    Vec3 size{1, 1, 1};
    ColliderShape shape() const override;
};

}  // namespace hf
