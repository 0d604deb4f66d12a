#pragma once
// CompoundCollider: one solid made of capsules (for the ring: a loop of short capsules, exact
// and cheap compared with a triangle mesh). Segment end points scale with the object; radii don't.

#include <vector>

#include "engine/physics/Collider.h"

namespace hf {

class CompoundCollider : public Collider {
public:
    std::vector<CapsuleSegment> segments;
    // Replaces the segments by a closed loop of `count` capsules of `tubeRadius` on a circle of
    // `ringRadius` around the local origin in the plane spanned by local axes `axisU` and `axisV`.
    void makeRing(float ringRadius, float tubeRadius, int count, int axisU = 0, int axisV = 2);
    ColliderShape shape() const override;
};

}  // namespace hf
