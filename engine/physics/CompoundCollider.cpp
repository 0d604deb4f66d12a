/*
 * Builds closed rings out of capsule segments and hands the segments over as a shape.
 */
#include "engine/physics/CompoundCollider.h"

#include <cmath>

namespace hf {

namespace {
void setAxis(Vec3& v, int axis, float value) {
    if (axis == 0)
        v.x = value;
    else if (axis == 1)
        v.y = value;
    else
        v.z = value;
}
}  // namespace

void CompoundCollider::makeRing(float ringRadius, float tubeRadius, int count, int axisU, int axisV) {
    segments.clear();
    // Fewer than three points enclose no area, so smaller counts become a triangle.
    if (count < 3) count = 3;
    auto point = [&](int i) {
        float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(count);
        Vec3 p;
        setAxis(p, axisU, ringRadius * std::cos(a));
        setAxis(p, axisV, ringRadius * std::sin(a));
        return p;
    };
    // The last capsule ends at angle 2 pi, back at the first point, which closes the loop.
    for (int i = 0; i < count; ++i) segments.push_back({point(i), point(i + 1), tubeRadius});
}

ColliderShape CompoundCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Segments;
    s.segments = segments;
    return s;
}

}  // namespace hf
