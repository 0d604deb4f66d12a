#pragma once
// Camera: the main camera's perspective projection and the conversions between screen pixels
// (origin bottom-left, as Input reports touches) and the world. The renderer draws with exactly
// these matrices, so what a touch hits is what the player sees.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace hf {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 at(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Vec4 clearColor{0.1f, 0.1f, 0.12f, 1.0f};

    // The scene's main camera: the first active Camera on an object tagged "MainCamera",
    // else the first active Camera; null when there is none. Found once until the scene's
    // structure changes.
    static Camera* main(Scene& scene);

    Vec2 screenSize() const;  // pixels (the engine's Input screen size)
    float aspect() const;
    Mat4 projectionMatrix() const;
    Mat4 viewMatrix() const;  // world to camera space (camera looks down its local +z)
    Mat4 viewProjection() const { return projectionMatrix() * viewMatrix(); }

    // Screen point (pixels) to a ray from the camera through it.
    Ray screenPointToRay(Vec2 screen) const;
    // Screen point (pixels) to the world point `depth` units in front of the camera (along its
    // forward axis), as a finger-following object is placed.
    Vec3 screenToWorldPoint(Vec2 screen, float depth) const;
    // World point to screen pixels; z of the result is the depth in front of the camera
    // (negative behind it).
    Vec3 worldToScreenPoint(Vec3 world) const;
};

}  // namespace hf
