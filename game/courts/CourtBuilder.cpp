#include "game/courts/CourtBuilder.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CompoundCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/play/BallReturn.h"
#include "game/play/BallScript.h"
#include "game/play/GoalCheckTop.h"
#include "game/play/GoalInCheck.h"
#include "game/play/GoalMotion.h"
#include "game/play/RimScript.h"

namespace game {

namespace {

using hf::Vec3;
using hf::Vec4;

// Look of each stage kind (index 0 is used for any other kind).
struct CourtTheme {
    const char* floorTexture;
    const char* wallTexture;
    const char* boardTexture;
    Vec4 wallColor;
    Vec4 clearColor;
};
constexpr CourtTheme kThemes[] = {
    {"Courts/floor1", "Courts/wall1", "Courts/board1", {0.85f, 0.55f, 0.30f, 1}, {0.45f, 0.65f, 0.90f, 1}},
    {"Courts/floor1", "Courts/wall1", "Courts/board1", {0.85f, 0.55f, 0.30f, 1}, {0.45f, 0.65f, 0.90f, 1}},
    {"Courts/floor2", "Courts/wall2", "Courts/board2", {0.30f, 0.55f, 0.85f, 1}, {0.20f, 0.25f, 0.45f, 1}},
    {"Courts/floor3", "Courts/wall3", "Courts/board3", {0.35f, 0.70f, 0.40f, 1}, {0.55f, 0.80f, 0.95f, 1}},
    {"Courts/floor4", "Courts/wall4", "Courts/board4", {0.60f, 0.35f, 0.70f, 1}, {0.15f, 0.10f, 0.25f, 1}},
    {"Courts/floor5", "Courts/wall5", "Courts/board5", {0.90f, 0.80f, 0.35f, 1}, {0.95f, 0.70f, 0.45f, 1}},
    {"Courts/floor6", "Courts/wall6", "Courts/board6", {0.25f, 0.25f, 0.28f, 1}, {0.05f, 0.05f, 0.08f, 1}},
};

constexpr const char* kRimSound = "Audio/8";
constexpr const char* k2PointSound = "Audio/4";
constexpr const char* kGateSound = "Audio/2";
constexpr const char* kGateTexture = "Courts/gate";
constexpr float kFloorPivotZ = -4.0f;
constexpr Vec3 kFloorSize{12.0f, 1.0f, 34.0f};
constexpr float kWallX = 6.0f;
constexpr float kWallHeight = 12.0f;
constexpr float kBackWallZ = 5.0f;
constexpr Vec3 kTopVolume{0, 0.05f, 0};  // centre, relative to the ring centre
constexpr Vec3 kTopVolumeSize{1.3f, 0.25f, 1.3f};
constexpr Vec3 kLowerVolume{0, -0.75f, 0};  // relative to the upper volume
constexpr Vec3 kLowerVolumeSize{1.0f, 0.3f, 1.0f};
constexpr float kBallSpacing = 1.0f;
constexpr float kGuardHeight = 8.0f;
constexpr float kBackstopDeg = 25.0f;
constexpr float kGuardThickness = 0.2f;
// Chute walls narrow the court toward the rail so resting balls stay on screen: each runs from
// the side wall kChuteLength up the court to kChuteHalfWidth from the middle at the rail.
constexpr float kChuteHalfWidth = 4.0f;
constexpr float kChuteLength = 3.5f;
constexpr float kChuteThickness = 3.0f;
constexpr float kGateAngleDeg = 280.0f;  // the gate's starting angle about its x axis

hf::MeshRenderer& mesh(hf::GameObject& o, hf::MeshShape shape) {
    auto& m = o.addComponent<hf::MeshRenderer>();
    m.mesh.shape = shape;
    return m;
}

hf::BoxCollider& box(hf::GameObject& o, Vec3 size, Vec3 center = {}) {
    auto& c = o.addComponent<hf::BoxCollider>();
    c.size = size;
    c.center = center;
    return c;
}

hf::GameObject& wall(hf::Scene& scene, const char* name, Vec3 pos, Vec3 size, const CourtTheme& theme) {
    hf::GameObject& o = scene.createObject(name);
    o.transform().setPosition(pos);
    box(o, size);
    auto& m = mesh(o, hf::MeshShape::Box);
    m.mesh.size = size;
    m.material.texture = theme.wallTexture;
    m.material.color = theme.wallColor;
    return o;
}

}  // namespace

float CourtBuilder::floorY(float z) {
    return kFloorAtRailY + (z - kRailZ) * std::tan(kFloorTiltDeg * hf::kDeg2Rad);
}

Court CourtBuilder::build(hf::Scene& scene, int stageKind, bool challengeRim) {
    const CourtTheme& theme = kThemes[(stageKind >= 1 && stageKind <= 6) ? stageKind : 0];
    Court court;

    // Camera and light.
    hf::GameObject& cam = scene.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, kCameraY, kCameraZ});
    cam.transform().setLocalEulerAngles({kCameraTiltDeg, 0, 0});
    auto& camera = cam.addComponent<hf::Camera>();
    camera.fieldOfView = kCameraFov;
    camera.clearColor = theme.clearColor;
    court.camera = &cam;
    scene.createObject("Directional Light").transform().setLocalEulerAngles({50, -30, 0});

    // Floor: tilted so balls roll back to the front rail.
    hf::GameObject& floor = scene.createObject("Floor");
    floor.setTag("Land");
    floor.transform().setPosition({0, floorY(kFloorPivotZ), kFloorPivotZ});
    floor.transform().setLocalEulerAngles({-kFloorTiltDeg, 0, 0});
    auto& floorCol = box(floor, kFloorSize, {0, -kFloorSize.y * 0.5f, 0});
    floorCol.setRestitution(kFloorRestitution);
    floorCol.setFriction(kFloorFriction);
    auto& floorMesh = mesh(floor, hf::MeshShape::Plane);
    floorMesh.mesh.size = kFloorSize;
    floorMesh.material.texture = theme.floorTexture;
    floorMesh.material.tiling = {1, 2};
    court.floor = &floor;

    // Rails and walls keep the balls on the court (untagged: silent).
    float railY = floorY(kRailZ);
    // Low enough that resting balls show whole above it and the pick-up ray reaches them.
    wall(scene, "FrontRail", {0, railY - 0.05f, kRailZ}, {2 * kWallX, 0.6f, 0.3f}, theme);
    wall(scene, "LeftWall", {-kWallX, railY + kWallHeight * 0.5f, kFloorPivotZ}, {0.4f, kWallHeight + 2, kFloorSize.z},
         theme);
    wall(scene, "RightWall", {kWallX, railY + kWallHeight * 0.5f, kFloorPivotZ}, {0.4f, kWallHeight + 2, kFloorSize.z},
         theme);
    wall(scene, "BackWall", {0, railY + kWallHeight * 0.5f, kBackWallZ}, {2 * kWallX, kWallHeight + 2, 0.4f}, theme);
    // The chute walls: solid wedges filling the front corners, faced toward the middle.
    {
        hf::Vec2 a{kChuteHalfWidth, kRailZ}, b{kWallX - 0.2f, kRailZ + kChuteLength};
        hf::Vec2 d = b - a;
        float len = std::sqrt(d.x * d.x + d.y * d.y);
        d = d * (1.0f / len);
        float yaw = std::atan2(d.x, d.y) * hf::kRad2Deg;
        hf::Vec2 out{d.y, -d.x};  // away from the middle
        // From the rail up the court into the side wall; nothing of it stands before the balls.
        constexpr float kLength = 8.0f;
        hf::Vec2 centre = a + d * (kLength * 0.5f) + out * (kChuteThickness * 0.5f);
        Vec3 size{kChuteThickness, kWallHeight + 2, kLength};
        for (int side : {-1, 1}) {
            float sx = static_cast<float>(side);
            hf::GameObject& chute = wall(scene, side < 0 ? "ChuteLeft" : "ChuteRight",
                                         {sx * centre.x, railY + kWallHeight * 0.5f, centre.y}, size, theme);
            chute.transform().setLocalEulerAngles({0, sx * yaw, 0});
        }
    }
    // A backstop behind the hoop: a ball that bounced on past the ring is sent back down the court.
    {
        float z0 = kBoardZ + 0.3f, rise = (kBackWallZ - z0) * std::tan(kBackstopDeg * hf::kDeg2Rad);
        float len = (kBackWallZ - z0) / std::cos(kBackstopDeg * hf::kDeg2Rad);
        hf::GameObject& backstop = scene.createObject("Backstop");
        backstop.setTag("Land");
        // Centred half its thickness under its surface, the surface running from the floor at z0 up
        // to the back wall.
        Vec3 size{2 * kWallX, 1.0f, len};
        float c = std::cos(kBackstopDeg * hf::kDeg2Rad), sn = std::sin(kBackstopDeg * hf::kDeg2Rad);
        backstop.transform().setPosition(
            {0, floorY(z0) + rise * 0.5f - 0.5f * c, (z0 + kBackWallZ) * 0.5f + 0.5f * sn});
        backstop.transform().setLocalEulerAngles({-kBackstopDeg, 0, 0});
        auto& col = box(backstop, size);
        col.setRestitution(kFloorRestitution);
        col.setFriction(kFloorFriction);
        auto& look = mesh(backstop, hf::MeshShape::Box);
        look.mesh.size = size;
        look.material.texture = theme.floorTexture;
    }
    // A see-through guard on the rail: balls coming back fast or high stop on it and drop onto the
    // ball line; pick-up rays pass through it.
    hf::GameObject& guard = scene.createObject("BallGuard");
    guard.setLayer(hf::PhysicsWorld::kIgnoreRaycastLayer);
    guard.transform().setPosition({0, railY + 0.25f + kGuardHeight * 0.5f, kRailZ - 0.15f - kGuardThickness * 0.5f});
    box(guard, {2 * kWallX, kGuardHeight, kGuardThickness});

    // The fixed centre marker at the world origin.
    court.rimCenter = &scene.createObject("RimCenter");

    // The hoop: everything under "Goal" moves with the rim.
    hf::GameObject& goal = scene.createObject("Goal");
    auto& rimAudio = goal.addComponent<hf::AudioSource>();
    rimAudio.clip = hf::AudioClip(kRimSound);
    court.goal = &goal;

    // The ring's local x-y plane is the court's horizontal plane, so the rim upgrade grows x and y.
    hf::GameObject& ring = scene.createObject("Rim", &goal);
    ring.setTag("Rim");
    ring.transform().setLocalEulerAngles({-90, 0, 0});
    auto& ringCol = ring.addComponent<hf::CompoundCollider>();
    ringCol.makeRing(kRingRadius, kRingTube, kRingSegments, 0, 1);
    ringCol.setRestitution(kRingRestitution);
    ringCol.setFriction(kRingFriction);
    court.ring = &ring;
    hf::GameObject& ringMesh = scene.createObject("RingMesh", &ring);
    ringMesh.transform().setLocalEulerAngles({90, 0, 0});
    auto& torus = mesh(ringMesh, hf::MeshShape::Torus);
    torus.mesh.radius = kRingRadius;
    torus.mesh.radius2 = kRingTube;
    torus.material.texture = "170923/ring0";
    torus.material.color = {1.0f, 0.45f, 0.1f, 1};

    hf::GameObject& net = scene.createObject("Net", &ringMesh);
    net.setLayer(kIgnoredLayer);
    auto& cone = mesh(net, hf::MeshShape::Cone);
    cone.mesh.radius = kNetTop;
    cone.mesh.radius2 = kNetBottom;
    cone.mesh.height = kNetHeight;
    cone.material.texture = "170923/ring0";
    cone.material.doubleSided = true;
    GoalMotion::buildNetAnimator(net);
    net.addComponent<GoalMotion>();
    court.net = &net;

    hf::GameObject& board = scene.createObject("BackBoard", &goal);
    board.setTag("BackBoard");
    board.transform().setLocalPosition({0, kBoardCentreY, kBoardZ});
    auto& boardCol = box(board, kBoardSize);
    boardCol.setRestitution(kBoardRestitution);
    boardCol.setFriction(kBoardFriction);
    court.backBoard = &board;
    auto& boardMesh = mesh(board, hf::MeshShape::Box);
    boardMesh.mesh.size = kBoardSize;
    boardMesh.material.texture = theme.boardTexture;
    hf::GameObject& bracket = scene.createObject("Bracket", &goal);
    bracket.transform().setLocalPosition({0, 0, (kRingRadius + kBoardZ) * 0.5f});
    mesh(bracket, hf::MeshShape::Box).mesh.size = {0.3f, 0.08f, kBoardZ - kRingRadius};
    hf::GameObject& pole = scene.createObject("Pole", &goal);
    pole.transform().setLocalPosition({0, -2.5f, kBoardZ + 0.5f});
    auto& poleMesh = mesh(pole, hf::MeshShape::Cylinder);
    poleMesh.mesh.radius = 0.15f;
    poleMesh.mesh.height = 5.0f;

    hf::GameObject& top = scene.createObject("GoalCheckTop", &goal);
    top.transform().setLocalPosition(kTopVolume);
    box(top, kTopVolumeSize).setTrigger(true);
    top.addComponent<GoalCheckTop>().Net = &net;
    court.topVolume = &top;
    hf::GameObject& lower = scene.createObject("GoalInCheck", &top);
    lower.transform().setLocalPosition(kLowerVolume);
    box(lower, kLowerVolumeSize).setTrigger(true);
    lower.addComponent<hf::AudioSource>();
    lower.addComponent<GoalInCheck>()._2pointSound = hf::AudioClip(k2PointSound);
    court.lowerVolume = &lower;

    if (challengeRim) {
        auto& rim = goal.addComponent<RimScript>();
        rim._rimCenter = court.rimCenter;
        rim.Ring = &ring;
        rim.NetObject = &net;
    }

    // Start gate: hinged at the front rail; balls pass through it (layer 10).
    hf::GameObject& gate = scene.createObject("StartBlockPad");
    gate.setLayer(kIgnoredLayer);
    gate.transform().setPosition({0, railY, kRailZ - 0.3f});
    gate.transform().setLocalEulerAngles({kGateAngleDeg, 0, 0});
    gate.addComponent<hf::AudioSource>().clip = hf::AudioClip(kGateSound);
    hf::GameObject& panel = scene.createObject("GatePanel", &gate);
    panel.setLayer(kIgnoredLayer);
    panel.transform().setLocalPosition({0, 1.5f, 0});
    // A see-through mesh: the balls stay in sight behind it. On a challenge court they stay in
    // reach too (a flick during the intro is a flick: the pick-up ray passes a trigger); the
    // versus pad blocks them until the clock starts.
    box(panel, {2 * kWallX, 3.0f, 0.15f}).setTrigger(challengeRim);
    auto& panelLook = mesh(panel, hf::MeshShape::Box);
    panelLook.mesh.size = {2 * kWallX, 3.0f, 0.15f};
    panelLook.material.texture = kGateTexture;
    panelLook.material.doubleSided = true;
    court.gate = &gate;

    // Balls resting along the front rail, and the ball-return that brings them back there.
    float restZ = kRailZ + 0.15f + kBallRadius + 0.05f;
    hf::GameObject& returnObject = scene.createObject("BallReturn");
    auto& ballReturn = returnObject.addComponent<BallReturn>();
    BallReturn::Layout& line = ballReturn.layout;
    line.ballRadius = kBallRadius;
    line.floorYAtLine = floorY(restZ);
    line.floorSlope = std::tan(kFloorTiltDeg * hf::kDeg2Rad);
    line.lineZ = restZ;
    line.lineHalfWidth = kChuteHalfWidth;
    line.spacing = kBallSpacing;
    line.volumeMin = {-kWallX, floorY(kRailZ) - kFloorSize.y, kRailZ - 0.15f - kGuardThickness};
    line.volumeMax = {kWallX, railY + kWallHeight, kBackWallZ};
    court.ballReturn = &ballReturn;
    for (int i = 1; i <= kBallCount; ++i) {
        hf::GameObject& ball = scene.createObject("Ball_" + std::to_string(i));
        ball.setTag("Ball");
        ball.setLayer(kBallLayer);
        float x = (static_cast<float>(i) - (kBallCount + 1) * 0.5f) * kBallSpacing;
        ball.transform().setPosition({x, floorY(restZ) + kBallRadius + 0.02f, restZ});
        auto& col = ball.addComponent<hf::SphereCollider>();
        col.radius = kBallRadius;
        col.setRestitution(kBallRestitution);
        col.setFriction(kBallFriction);
        auto& body = ball.addComponent<hf::RigidBody>();
        body.mass = kBallMass;
        body.drag = kBallDrag;
        body.angularDrag = kBallAngularDrag;
        body.ccdMotionThreshold = kBallRadius * 0.25f;  // the ring tube is thinner than a step
        body.ccdSweptRadius = kBallRadius * 0.9f;
        ball.addComponent<hf::AudioSource>();
        auto& look = mesh(ball, hf::MeshShape::Sphere);
        look.mesh.radius = kBallRadius;
        look.material.texture = "170923/ball1";
        look.shadowBlob = true;
        ball.addComponent<BallScript>();
        court.balls.push_back(&ball);
        ballReturn.balls.emplace_back(&ball);
    }
    return court;
}

}  // namespace game
