#pragma once
// RigidBody: makes its object's collider a moving body: mass, velocity, damping, gravity and
// continuous collision. Its pose is written back into the Transform after each physics step; a
// Transform moved by code between steps teleports the body. Kinematic bodies follow the Transform.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace hf {

class Collider;

class RigidBody : public Component {
public:
    // Read when the body enters the world (set them while building).
    float mass = 1.0f;
    float drag = 0.0f;  // linear damping per second (as v' = -drag * v)
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    // Continuous collision: a step that moves the body more than ccdMotionThreshold is swept
    // with a sphere of ccdSweptRadius (0 turns it off).
    float ccdMotionThreshold = 0.0f;
    float ccdSweptRadius = 0.0f;

    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const;  // radians per second
    void setAngularVelocity(Vec3 w);
    bool isSleeping() const;
    void wakeUp();

    Collider* collider() const;

protected:
    // A collider already in the world becomes this body's (it was a fixed solid until now).
    void onEnable() override;

private:
    friend class PhysicsWorld;
    Vec3 velocity_;  // kept while the body is out of the world
    Vec3 angularVelocity_;
    mutable Ref<Collider> collider_;  // the last one found, while it lives
};

}  // namespace hf
