#pragma once
// CourtBuilder: lays out a challenge court of a stage kind (1-6) in a scene: camera, light,
// floor, rails and walls, the ball-return, the hoop (moving rim with ring, net, backboard and the two goal trigger
// volumes), the fixed centre marker at the world origin, the start gate and seven balls, with the
// play components wired. The figures below are tuned so the throw rule makes a playable court.

#include <vector>

#include "engine/core/Math.h"

namespace hf {
class GameObject;
class Scene;
}  // namespace hf

namespace game {

class BallReturn;

struct Court {
    hf::GameObject* camera = nullptr;
    hf::GameObject* goal = nullptr;  // moving hoop root with RimScript
    hf::GameObject* ring = nullptr;  // "Rim": the ring collider, scaled by the rim upgrade
    hf::GameObject* net = nullptr;
    hf::GameObject* backBoard = nullptr;
    hf::GameObject* topVolume = nullptr;    // GoalCheckTop
    hf::GameObject* lowerVolume = nullptr;  // GoalInCheck
    hf::GameObject* rimCenter = nullptr;
    hf::GameObject* floor = nullptr;
    hf::GameObject* gate = nullptr;
    std::vector<hf::GameObject*> balls;  // Ball_1 .. Ball_7
    BallReturn* ballReturn = nullptr;    // brings landed balls back to the ball line
};

class CourtBuilder {
public:
    // Layout figures (world units; the ring's centre is the origin).
    static constexpr float kBallRadius = 0.45f;
    static constexpr float kBallMass = 0.6f;
    static constexpr float kBallDrag = 0.05f;
    static constexpr float kBallAngularDrag = 0.05f;
    static constexpr float kBallRestitution = 0.75f;
    static constexpr float kBallFriction = 0.5f;
    static constexpr int kBallCount = 7;
    static constexpr int kBallLayer = 8;
    static constexpr int kIgnoredLayer = 10;    // start gate and net: balls pass through
    static constexpr float kRingRadius = 1.0f;  // tube centre line
    static constexpr float kRingTube = 0.06f;
    // The net: an open cone hanging from the ring (top and bottom radius, height).
    static constexpr float kNetTop = 0.95f, kNetBottom = 0.6f, kNetHeight = 1.1f;
    static constexpr int kRingSegments = 16;
    // A ring picture carries the rim's colour band in its top eighth and the net below it.
    static constexpr hf::Vec2 kRimBand{0, 0.125f}, kNetBand{0.125f, 1};
    static constexpr float kRingRestitution = 0.6f;
    static constexpr float kRingFriction = 0.5f;
    static constexpr float kBoardRestitution = 0.7f;
    static constexpr float kBoardFriction = 0.4f;
    static constexpr float kFloorRestitution = 0.8f;
    static constexpr float kFloorFriction = 0.6f;
    // The floor rises toward the hoop so balls roll back; under the ring it lies low enough that a
    // ball bouncing up after a basket stays clear of the goal volumes.
    static constexpr float kFloorTiltDeg = 6.0f;
    static constexpr float kFloorAtRailY = -4.43f;  // floor height at the front rail
    static constexpr float kRailZ = -12.3f;
    static constexpr float kCameraY = 6.5f;
    static constexpr float kCameraZ = -24.0f;
    static constexpr float kCameraTiltDeg = 21.4f;  // mid-screen 14 units ahead lies 1.4 above the ring
    static constexpr float kCameraFov = 60.0f;
    static constexpr float kBoardZ = 1.45f;  // backboard centre plane
    static constexpr hf::Vec3 kBoardSize{3.6f, 2.4f, 0.12f};
    static constexpr float kBoardCentreY = 0.9f;

    // Builds the court into `scene` (call inside beginBuild()/endBuild() to wire before waking).
    // The challenge court's hoop moves in the stage kind's patterns (RimScript); the versus court
    // (challengeRim false) leaves the hoop's motion to its own controller.
    static Court build(hf::Scene& scene, int stageKind, bool challengeRim = true);

    // Floor surface height at depth z.
    static float floorY(float z);
};

}  // namespace game
