/*
 * Snapshots the sphere's unscaled center and radius; fields for other shape kinds keep their
 * defaults.
 */
#include "engine/physics/SphereCollider.h"

namespace hf {

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

}  // namespace hf
