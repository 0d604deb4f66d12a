/*
 * Puts a component's solid into the physics world while it is enabled and passes later changes on.
 * The setters store their value first, so one made outside the world is picked up by the next
 * add().
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace hf {

Collider::~Collider() = default;

void Collider::setTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    refresh();
}

void Collider::setFriction(float f) {
    friction_ = f;
    if (entry_) engine().physics().updateMaterial(*this);
}

void Collider::setRestitution(float r) {
    restitution_ = r;
    if (entry_) engine().physics().updateMaterial(*this);
}

void Collider::refresh() {
    if (entry_) engine().physics().rebuild(*this);
}

std::optional<RaycastHit> Collider::raycast(const Ray& ray, float maxDistance) const {
    if (!entry_) return std::nullopt;
    return engine().physics().raycastOne(*this, ray, maxDistance);
}

void Collider::onEnable() {
    engine().physics().add(*this);
}
void Collider::onDisable() {
    engine().physics().remove(*this);
}
// May follow onDisable(); remove() does nothing for a collider already out.
void Collider::onDestroy() {
    engine().physics().remove(*this);
}

}  // namespace hf
