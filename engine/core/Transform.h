#pragma once
// Transform: an object's place in its parent's space (position, rotation, scale) and the
// conversions to and from world space. Owned by its GameObject; parents are GameObjects.

#include "engine/core/Math.h"

namespace hf {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    void setLocalRotation(Quat r) { localRotation_ = r.normalized(); }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 deg) { localRotation_ = Quat::euler(deg); }

    Vec3 position() const;  // world space
    void setPosition(Vec3 world);
    Quat rotation() const;  // world space
    void setRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 deg) { setRotation(Quat::euler(deg)); }
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }

    void translate(Vec3 delta) { localPosition_ += delta; }  // in parent space
    void rotate(Vec3 eulerDeg) { localRotation_ = (localRotation_ * Quat::euler(eulerDeg)).normalized(); }

    Mat4 localMatrix() const { return Mat4::trs(localPosition_, localRotation_, localScale_); }
    Mat4 localToWorld() const;
    Mat4 worldToLocal() const { return localToWorld().inverse(); }

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

private:
    GameObject& owner_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
};

}  // namespace hf
