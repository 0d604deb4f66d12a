#pragma once
// Collision: what a collision-enter callback learns about the contact: the other object's
// collider, a contact point and normal (pointing toward the receiving object) and the relative
// speed. Transient: valid during the callback only.

#include "engine/core/Math.h"

namespace hf {

class Collider;
class GameObject;

struct Collision {
    Collider* collider = nullptr;  // the other object's collider
    Vec3 point;                    // world contact point
    Vec3 normal;                   // unit, from the other object toward this one
    Vec3 relativeVelocity;         // this body's velocity minus the other's, units per second
    GameObject& gameObject() const;
};

}  // namespace hf
