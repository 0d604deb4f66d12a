#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeKey.h"

namespace hf {

Camera* Camera::main(Scene& scene) {
    // Asked several times a touch and a frame: searched again only when the scene's active
    // objects, components or tags changed (a destroyed camera is such a change, so the answer
    // never names a camera that is gone).
    return scene.remembered<Camera>(TypeKey::of<Camera>(), [&scene]() -> Camera* {
        Camera* any = nullptr;
        for (Camera* c : scene.findObjectsOfType<Camera>()) {
            if (!c->enabled()) continue;
            if (c->gameObject().compareTag("MainCamera")) return c;
            if (!any) any = c;
        }
        return any;
    });
}

Vec2 Camera::screenSize() const {
    return engine().input().screenSize();
}

float Camera::aspect() const {
    Vec2 s = screenSize();
    return s.y > 0 ? s.x / s.y : 9.0f / 16.0f;
}

Mat4 Camera::projectionMatrix() const {
    return Mat4::perspective(fieldOfView, aspect(), nearClip, farClip);
}

Mat4 Camera::viewMatrix() const {
    // The camera looks along its local +z with +x to the right and +y up on screen (a left-handed
    // frame, as touch conversions use); OpenGL's view space looks down -z, so z is flipped. The
    // flip mirrors triangle winding: the renderer treats clockwise faces as front faces.
    Mat4 flip = Mat4::scale({1, 1, -1});
    Mat4 world = Mat4::trs(transform().position(), transform().rotation(), {1, 1, 1});
    return flip * world.inverse();
}

Ray Camera::screenPointToRay(Vec2 screen) const {
    Vec3 nearPt = screenToWorldPoint(screen, nearClip);
    Vec3 farPt = screenToWorldPoint(screen, nearClip + 1.0f);
    return {nearPt, (farPt - nearPt).normalized()};
}

Vec3 Camera::screenToWorldPoint(Vec2 screen, float depth) const {
    Vec2 size = screenSize();
    float ndcX = size.x > 0 ? screen.x / size.x * 2.0f - 1.0f : 0.0f;
    float ndcY = size.y > 0 ? screen.y / size.y * 2.0f - 1.0f : 0.0f;
    float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    // Camera space with +z forward, +x right, +y up.
    Vec3 local{ndcX * tanHalf * aspect() * depth, ndcY * tanHalf * depth, depth};
    return transform().position() + transform().rotation() * local;
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    Vec3 local = transform().rotation().inverse() * (world - transform().position());
    Vec2 size = screenSize();
    float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    if (std::fabs(local.z) < 1e-6f) return {size.x * 0.5f, size.y * 0.5f, local.z};
    float ndcX = local.x / (local.z * tanHalf * aspect());
    float ndcY = local.y / (local.z * tanHalf);
    return {(ndcX + 1.0f) * 0.5f * size.x, (ndcY + 1.0f) * 0.5f * size.y, local.z};
}

}  // namespace hf
