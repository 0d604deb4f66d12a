#pragma once
// PhysicsWorld: the engine's rigid-body world (Bullet behind a private implementation). The
// engine steps it once per fixed step with Time::fixedDeltaTime; colliders enter and leave it as
// they are enabled and disabled. After each step it writes dynamic poses into their Transforms and
// calls onTriggerEnter / onCollisionEnter on every component of both objects of each new contact.

#include <cstddef>
#include <memory>
#include <optional>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"

namespace hf {

class Collider;
class RigidBody;

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void setGravity(Vec3 gravity);
    Vec3 gravity() const;

    // One simulation step of dt seconds: kinematic solids follow their Transforms, moved dynamic
    // bodies teleport, the world advances, poses are written back and contact callbacks run.
    void step(float dt);

    // Contacts between objects on layers a and b (0-31) are ignored (both ways).
    void ignoreLayerCollision(int a, int b, bool ignore = true);
    bool getIgnoreLayerCollision(int a, int b) const;

    // Objects on this layer stop bodies but not rays (see-through guards).
    static constexpr int kIgnoreRaycastLayer = 2;

    // The closest collider on the ray within maxDistance (triggers included unless asked; objects
    // on kIgnoreRaycastLayer never).
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance, bool hitTriggers = true) const;

    std::size_t colliderCount() const;
    int stepCount() const { return steps_; }

    // Used by Collider and RigidBody.
    void add(Collider& collider);
    void remove(Collider& collider);
    void rebuild(Collider& collider);
    void updateMaterial(Collider& collider);
    std::optional<RaycastHit> raycastOne(const Collider& collider, const Ray& ray, float maxDistance) const;
    Vec3 velocity(const Collider& collider) const;
    void setVelocity(Collider& collider, Vec3 v);
    Vec3 angularVelocity(const Collider& collider) const;
    void setAngularVelocity(Collider& collider, Vec3 w);
    bool sleeping(const Collider& collider) const;
    void wake(Collider& collider);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    int steps_ = 0;
};

}  // namespace hf
