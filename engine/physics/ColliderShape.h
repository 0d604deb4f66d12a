#pragma once
// ColliderShape: a backend-neutral description of a collider's shape in its object's local space
// (before the object's scale), from which the physics world builds the solid.

#include <vector>

#include "engine/core/Math.h"

namespace hf {

struct CapsuleSegment {
    Vec3 a, b;  // end points of the core line, local space
    float radius = 0.1f;
};

struct ColliderShape {
    enum class Kind { Sphere, Box, Capsule, Segments } kind = Kind::Sphere;
    Vec3 center;                           // local offset of the shape
    float radius = 0.5f;                   // sphere, capsule
    Vec3 size{1, 1, 1};                    // box edge lengths
    float height = 2.0f;                   // capsule total height, caps included
    int direction = 1;                     // capsule axis: 0 x, 1 y, 2 z
    std::vector<CapsuleSegment> segments;  // Segments: a compound of capsules (the ring)
};

}  // namespace hf
