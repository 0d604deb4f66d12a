/*
 * Works out world-space values by climbing the chain of parents on each call. Nothing is cached,
 * so a change in an ancestor shows at the next read, at a cost that grows with depth.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace hf {

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

Mat4 Transform::localToWorld() const {
    Transform* p = parent();
    return p ? p->localToWorld() * localMatrix() : localMatrix();
}

Vec3 Transform::position() const {
    Transform* p = parent();
    return p ? p->localToWorld().transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
    Transform* p = parent();
    localPosition_ = p ? p->worldToLocal().transformPoint(world) : world;
}

Quat Transform::rotation() const {
    Transform* p = parent();
    return p ? (p->rotation() * localRotation_).normalized() : localRotation_;
}

void Transform::setRotation(Quat world) {
    Transform* p = parent();
    // World rotation is parent times local, so the parent's inverse must stand on the left;
    // quaternion products do not commute.
    localRotation_ = p ? (p->rotation().inverse() * world).normalized() : world.normalized();
}

// Multiplies axis by axis and leaves rotation out: parent {2, 1, 1} and local {1, 3, 1} give {2,
// 3, 1}.
Vec3 Transform::lossyScale() const {
    Transform* p = parent();
    if (!p) return localScale_;
    Vec3 ps = p->lossyScale();
    return {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
}

}  // namespace hf
