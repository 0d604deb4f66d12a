/*
 * Serves motion queries from the physics world while the object's collider is in it, and from the
 * vectors stored here otherwise. The velocity setters write the stored vector first and then the
 * world, so a value given while the collider is out is not lost. Each call finds the collider
 * through collider(), so components may be added in either order.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace hf {

void RigidBody::onEnable() {
    if (Collider* c = collider(); c && c->inWorld()) engine().physics().rebuild(*c);
}

Collider* RigidBody::collider() const {
    // Components are only ever added after it, so a live collider found once stays the first.
    if (Collider* c = collider_.get(); c && !c->destroyed()) return c;
    // A null result is stored too, but it fails the test above, so the next call searches again.
    Collider* c = gameObject().getComponent<Collider>();
    collider_ = c;
    return c;
}

Vec3 RigidBody::velocity() const {
    Collider* c = collider();
    return c && c->inWorld() ? engine().physics().velocity(*c) : velocity_;
}

void RigidBody::setVelocity(Vec3 v) {
    velocity_ = v;
    if (Collider* c = collider(); c && c->inWorld()) engine().physics().setVelocity(*c, v);
}

Vec3 RigidBody::angularVelocity() const {
    Collider* c = collider();
    return c && c->inWorld() ? engine().physics().angularVelocity(*c) : angularVelocity_;
}

void RigidBody::setAngularVelocity(Vec3 w) {
    angularVelocity_ = w;
    if (Collider* c = collider(); c && c->inWorld()) engine().physics().setAngularVelocity(*c, w);
}

bool RigidBody::isSleeping() const {
    Collider* c = collider();
    return c && engine().physics().sleeping(*c);
}

void RigidBody::wakeUp() {
    if (Collider* c = collider()) engine().physics().wake(*c);
}

}  // namespace hf
