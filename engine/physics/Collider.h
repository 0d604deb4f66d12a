#pragma once
// Collider: the base of every collider component. While enabled on an active object it takes
// part in the physics world (as a dynamic body when its object has a non-kinematic RigidBody,
// otherwise as a kinematic solid that follows its Transform). Triggers report overlaps of the
// exact shapes and push nothing. Friction and restitution combine by product with the other body.

#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"

namespace hf {

class PhysicsWorld;
struct PhysicsEntry;

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    float friction() const { return friction_; }
    float restitution() const { return restitution_; }
    void setFriction(float f);
    void setRestitution(float r);

    // The shape in local space; subclasses describe themselves.
    virtual ColliderShape shape() const = 0;
    // Rebuilds the solid after a shape parameter changed (scale changes are picked up alone).
    void refresh();

    // This collider alone against a ray, within maxDistance.
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance) const;

    // True while the collider is in the physics world.
    bool inWorld() const { return entry_ != nullptr; }

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    PhysicsEntry* entry_ = nullptr;  // owned by the world
    bool isTrigger_ = false;
    float friction_ = 0.5f;
    float restitution_ = 0.0f;
};

}  // namespace hf
