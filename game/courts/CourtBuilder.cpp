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

// The court's figures, apart from the layout figures in the header (world units; the ring's centre
// is the origin; angles in degrees).
namespace figures {
constexpr const char* kRimSound = "Audio/8";
constexpr const char* k2PointSound = "Audio/4";
constexpr const char* kGateSound = "Audio/2";
constexpr const char* kGateTexture = "Courts/gate";
constexpr const char* kRingTexture = "170923/ring0";
constexpr const char* kBallTexture = "170923/ball1";
constexpr Vec4 kRingColor{1.0f, 0.45f, 0.1f, 1};
constexpr Vec3 kLightAngles{50, -30, 0};
constexpr float kFloorPivotZ = -4.0f;
constexpr Vec3 kFloorSize{12.0f, 1.0f, 34.0f};
constexpr hf::Vec2 kFloorTiling{1, 2};
constexpr float kWallX = 6.0f;
constexpr float kWallHeight = 12.0f;
constexpr float kWallOverhang = 2;  // walls stand this much taller than kWallHeight
constexpr float kWallThickness = 0.4f;
constexpr float kBackWallZ = 5.0f;
// The front rail: low enough that resting balls show whole above it and the pick-up ray reaches them.
constexpr float kRailDrop = 0.05f;  // its centre below the floor at the rail
constexpr float kRailHeight = 0.6f, kRailThickness = 0.3f;
constexpr Vec3 kTopVolume{0, 0.05f, 0};  // centre, relative to the ring centre
constexpr Vec3 kTopVolumeSize{1.3f, 0.25f, 1.3f};
constexpr Vec3 kLowerVolume{0, -0.75f, 0};  // relative to the upper volume
constexpr Vec3 kLowerVolumeSize{1.0f, 0.3f, 1.0f};
constexpr float kBallSpacing = 1.0f;
constexpr float kBallRestGap = 0.05f;    // between the rail's face and a resting ball
constexpr float kBallRestLift = 0.02f;   // a resting ball starts this far above the floor
constexpr float kBallCcdShare = 0.25f;   // of the radius: the ring tube is thinner than a step
constexpr float kBallSweptShare = 0.9f;  // of the radius
constexpr float kGuardHeight = 8.0f;
constexpr float kGuardLift = 0.25f;  // its foot above the floor at the rail
constexpr float kGuardThickness = 0.2f;
constexpr float kRailFace = 0.15f;  // half the rail's depth: its faces stand this far from kRailZ
constexpr float kBackstopDeg = 25.0f;
constexpr float kBackstopFromBoard = 0.3f;  // where it meets the floor, behind the backboard
constexpr float kBackstopThickness = 1.0f;
// Chute walls narrow the court toward the rail so resting balls stay on screen: each runs from
// the side wall kChuteLength up the court to kChuteHalfWidth from the middle at the rail.
constexpr float kChuteHalfWidth = 4.0f;
constexpr float kChuteLength = 3.5f;
constexpr float kChuteThickness = 3.0f;
constexpr float kChuteDepth = 8.0f;            // from the rail up the court into the side wall
constexpr float kChuteInset = 0.2f;            // where it meets the side wall, inside its face
constexpr Vec3 kBracketSize{0.3f, 0.08f, 0};   // its depth spans the ring to the board
constexpr Vec3 kPolePosition{0, -2.5f, 0.5f};  // z behind the backboard
constexpr float kPoleRadius = 0.15f, kPoleHeight = 5.0f;
constexpr float kGateAngleDeg = 280.0f;  // the gate's starting angle about its x axis
constexpr float kGateBack = 0.3f;        // its hinge before the rail
constexpr float kGatePanelLift = 1.5f;
constexpr float kGatePanelHeight = 3.0f, kGatePanelThickness = 0.15f;
}  // namespace figures

using namespace figures;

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

using B = CourtBuilder;

float railY() {
    return B::floorY(B::kRailZ);
}

void addCameraAndLight(hf::Scene& scene, const CourtTheme& theme, Court& court) {
    hf::GameObject& cam = scene.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, B::kCameraY, B::kCameraZ});
    cam.transform().setLocalEulerAngles({B::kCameraTiltDeg, 0, 0});
    auto& camera = cam.addComponent<hf::Camera>();
    camera.fieldOfView = B::kCameraFov;
    camera.clearColor = theme.clearColor;
    court.camera = &cam;
    scene.createObject("Directional Light").transform().setLocalEulerAngles(kLightAngles);
}

// Tilted so balls roll back to the front rail.
void addFloor(hf::Scene& scene, const CourtTheme& theme, Court& court) {
    hf::GameObject& floor = scene.createObject("Floor");
    floor.setTag("Land");
    floor.transform().setPosition({0, B::floorY(kFloorPivotZ), kFloorPivotZ});
    floor.transform().setLocalEulerAngles({-B::kFloorTiltDeg, 0, 0});
    auto& floorCol = box(floor, kFloorSize, {0, -kFloorSize.y * 0.5f, 0});
    floorCol.setRestitution(B::kFloorRestitution);
    floorCol.setFriction(B::kFloorFriction);
    auto& floorMesh = mesh(floor, hf::MeshShape::Plane);
    floorMesh.mesh.size = kFloorSize;
    floorMesh.material.texture = theme.floorTexture;
    floorMesh.material.tiling = kFloorTiling;
    court.floor = &floor;
}

// The rail and walls keep the balls on the court (untagged: silent).
void addRailAndWalls(hf::Scene& scene, const CourtTheme& theme) {
    const float y = railY();
    const float wallMidY = y + kWallHeight * 0.5f;
    wall(scene, "FrontRail", {0, y - kRailDrop, B::kRailZ}, {2 * kWallX, kRailHeight, kRailThickness}, theme);
    wall(scene, "LeftWall", {-kWallX, wallMidY, kFloorPivotZ},
         {kWallThickness, kWallHeight + kWallOverhang, kFloorSize.z}, theme);
    wall(scene, "RightWall", {kWallX, wallMidY, kFloorPivotZ},
         {kWallThickness, kWallHeight + kWallOverhang, kFloorSize.z}, theme);
    wall(scene, "BackWall", {0, wallMidY, kBackWallZ}, {2 * kWallX, kWallHeight + kWallOverhang, kWallThickness},
         theme);
}

// The chute walls: solid wedges filling the front corners, faced toward the middle.
void addChutes(hf::Scene& scene, const CourtTheme& theme) {
    hf::Vec2 a{kChuteHalfWidth, B::kRailZ}, b{kWallX - kChuteInset, B::kRailZ + kChuteLength};
    hf::Vec2 d = b - a;
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    d = d * (1.0f / len);
    float yaw = std::atan2(d.x, d.y) * hf::kRad2Deg;
    hf::Vec2 out{d.y, -d.x};  // away from the middle
    // Nothing of it stands before the balls.
    hf::Vec2 centre = a + d * (kChuteDepth * 0.5f) + out * (kChuteThickness * 0.5f);
    Vec3 size{kChuteThickness, kWallHeight + kWallOverhang, kChuteDepth};
    for (int side : {-1, 1}) {
        float sx = static_cast<float>(side);
        hf::GameObject& chute = wall(scene, side < 0 ? "ChuteLeft" : "ChuteRight",
                                     {sx * centre.x, railY() + kWallHeight * 0.5f, centre.y}, size, theme);
        chute.transform().setLocalEulerAngles({0, sx * yaw, 0});
    }
}

// A backstop behind the hoop: a ball that bounced on past the ring is sent back down the court.
void addBackstop(hf::Scene& scene, const CourtTheme& theme) {
    float z0 = B::kBoardZ + kBackstopFromBoard, rise = (kBackWallZ - z0) * std::tan(kBackstopDeg * hf::kDeg2Rad);
    float len = (kBackWallZ - z0) / std::cos(kBackstopDeg * hf::kDeg2Rad);
    hf::GameObject& backstop = scene.createObject("Backstop");
    backstop.setTag("Land");
    // Centred half its thickness under its surface, the surface running from the floor at z0 up
    // to the back wall.
    Vec3 size{2 * kWallX, kBackstopThickness, len};
    float c = std::cos(kBackstopDeg * hf::kDeg2Rad), sn = std::sin(kBackstopDeg * hf::kDeg2Rad);
    const float half = kBackstopThickness * 0.5f;
    backstop.transform().setPosition({0, B::floorY(z0) + rise * 0.5f - half * c, (z0 + kBackWallZ) * 0.5f + half * sn});
    backstop.transform().setLocalEulerAngles({-kBackstopDeg, 0, 0});
    auto& col = box(backstop, size);
    col.setRestitution(B::kFloorRestitution);
    col.setFriction(B::kFloorFriction);
    auto& look = mesh(backstop, hf::MeshShape::Box);
    look.mesh.size = size;
    look.material.texture = theme.floorTexture;
}

// A see-through guard on the rail: balls coming back fast or high stop on it and drop onto the
// ball line; pick-up rays pass through it.
void addBallGuard(hf::Scene& scene) {
    hf::GameObject& guard = scene.createObject("BallGuard");
    guard.setLayer(hf::PhysicsWorld::kIgnoreRaycastLayer);
    guard.transform().setPosition(
        {0, railY() + kGuardLift + kGuardHeight * 0.5f, B::kRailZ - kRailFace - kGuardThickness * 0.5f});
    box(guard, {2 * kWallX, kGuardHeight, kGuardThickness});
}

// The hoop: everything under "Goal" moves with the rim (ring, net, backboard, bracket, pole).
void addHoop(hf::Scene& scene, const CourtTheme& theme, Court& court) {
    hf::GameObject& goal = scene.createObject("Goal");
    auto& rimAudio = goal.addComponent<hf::AudioSource>();
    rimAudio.clip = hf::AudioClip(kRimSound);
    court.goal = &goal;

    // The ring's local x-y plane is the court's horizontal plane, so the rim upgrade grows x and y.
    hf::GameObject& ring = scene.createObject("Rim", &goal);
    ring.setTag("Rim");
    ring.transform().setLocalEulerAngles({-90, 0, 0});
    auto& ringCol = ring.addComponent<hf::CompoundCollider>();
    ringCol.makeRing(B::kRingRadius, B::kRingTube, B::kRingSegments, 0, 1);
    ringCol.setRestitution(B::kRingRestitution);
    ringCol.setFriction(B::kRingFriction);
    court.ring = &ring;
    hf::GameObject& ringMesh = scene.createObject("RingMesh", &ring);
    ringMesh.transform().setLocalEulerAngles({90, 0, 0});
    auto& torus = mesh(ringMesh, hf::MeshShape::Torus);
    torus.mesh.radius = B::kRingRadius;
    torus.mesh.radius2 = B::kRingTube;
    torus.mesh.band = B::kRimBand;
    torus.material.texture = kRingTexture;
    torus.material.color = kRingColor;

    hf::GameObject& net = scene.createObject("Net", &ringMesh);
    net.setLayer(B::kIgnoredLayer);
    auto& cone = mesh(net, hf::MeshShape::Cone);
    cone.mesh.radius = B::kNetTop;
    cone.mesh.radius2 = B::kNetBottom;
    cone.mesh.height = B::kNetHeight;
    cone.mesh.band = B::kNetBand;
    cone.material.texture = kRingTexture;
    cone.material.doubleSided = true;
    GoalMotion::buildNetAnimator(net);
    net.addComponent<GoalMotion>();
    court.net = &net;

    hf::GameObject& board = scene.createObject("BackBoard", &goal);
    board.setTag("BackBoard");
    board.transform().setLocalPosition({0, B::kBoardCentreY, B::kBoardZ});
    auto& boardCol = box(board, B::kBoardSize);
    boardCol.setRestitution(B::kBoardRestitution);
    boardCol.setFriction(B::kBoardFriction);
    court.backBoard = &board;
    auto& boardMesh = mesh(board, hf::MeshShape::Box);
    boardMesh.mesh.size = B::kBoardSize;
    boardMesh.material.texture = theme.boardTexture;
    hf::GameObject& bracket = scene.createObject("Bracket", &goal);
    bracket.transform().setLocalPosition({0, 0, (B::kRingRadius + B::kBoardZ) * 0.5f});
    mesh(bracket, hf::MeshShape::Box).mesh.size = {kBracketSize.x, kBracketSize.y, B::kBoardZ - B::kRingRadius};
    hf::GameObject& pole = scene.createObject("Pole", &goal);
    pole.transform().setLocalPosition({kPolePosition.x, kPolePosition.y, B::kBoardZ + kPolePosition.z});
    auto& poleMesh = mesh(pole, hf::MeshShape::Cylinder);
    poleMesh.mesh.radius = kPoleRadius;
    poleMesh.mesh.height = kPoleHeight;
}

// The two goal volumes under the ring: a ball through the upper and then the lower one scores.
void addGoalVolumes(hf::Scene& scene, Court& court) {
    hf::GameObject& top = scene.createObject("GoalCheckTop", court.goal);
    top.transform().setLocalPosition(kTopVolume);
    box(top, kTopVolumeSize).setTrigger(true);
    top.addComponent<GoalCheckTop>().Net = court.net;
    court.topVolume = &top;
    hf::GameObject& lower = scene.createObject("GoalInCheck", &top);
    lower.transform().setLocalPosition(kLowerVolume);
    box(lower, kLowerVolumeSize).setTrigger(true);
    lower.addComponent<hf::AudioSource>();
    lower.addComponent<GoalInCheck>()._2pointSound = hf::AudioClip(k2PointSound);
    court.lowerVolume = &lower;
}

// Start gate: hinged at the front rail; balls pass through it (layer 10).
void addGate(hf::Scene& scene, bool challengeRim, Court& court) {
    hf::GameObject& gate = scene.createObject("StartBlockPad");
    gate.setLayer(B::kIgnoredLayer);
    gate.transform().setPosition({0, railY(), B::kRailZ - kGateBack});
    gate.transform().setLocalEulerAngles({kGateAngleDeg, 0, 0});
    gate.addComponent<hf::AudioSource>().clip = hf::AudioClip(kGateSound);
    hf::GameObject& panel = scene.createObject("GatePanel", &gate);
    panel.setLayer(B::kIgnoredLayer);
    panel.transform().setLocalPosition({0, kGatePanelLift, 0});
    // A see-through mesh: the balls stay in sight behind it. On a challenge court they stay in
    // reach too (a flick during the intro is a flick: the pick-up ray passes a trigger); the
    // versus pad blocks them until the clock starts.
    const Vec3 size{2 * kWallX, kGatePanelHeight, kGatePanelThickness};
    box(panel, size).setTrigger(challengeRim);
    auto& panelLook = mesh(panel, hf::MeshShape::Box);
    panelLook.mesh.size = size;
    panelLook.material.texture = kGateTexture;
    panelLook.material.doubleSided = true;
    court.gate = &gate;
}

// Balls resting along the front rail, and the ball-return that brings them back there.
void addBalls(hf::Scene& scene, Court& court) {
    float restZ = B::kRailZ + kRailFace + B::kBallRadius + kBallRestGap;
    hf::GameObject& returnObject = scene.createObject("BallReturn");
    auto& ballReturn = returnObject.addComponent<BallReturn>();
    BallReturn::Layout& line = ballReturn.layout;
    line.ballRadius = B::kBallRadius;
    line.floorYAtLine = B::floorY(restZ);
    line.floorSlope = std::tan(B::kFloorTiltDeg * hf::kDeg2Rad);
    line.lineZ = restZ;
    line.lineHalfWidth = kChuteHalfWidth;
    line.spacing = kBallSpacing;
    line.volumeMin = {-kWallX, B::floorY(B::kRailZ) - kFloorSize.y, B::kRailZ - kRailFace - kGuardThickness};
    line.volumeMax = {kWallX, railY() + kWallHeight, kBackWallZ};
    court.ballReturn = &ballReturn;
    for (int i = 1; i <= B::kBallCount; ++i) {
        hf::GameObject& ball = scene.createObject("Ball_" + std::to_string(i));
        ball.setTag("Ball");
        ball.setLayer(B::kBallLayer);
        float x = (static_cast<float>(i) - (B::kBallCount + 1) * 0.5f) * kBallSpacing;
        ball.transform().setPosition({x, B::floorY(restZ) + B::kBallRadius + kBallRestLift, restZ});
        auto& col = ball.addComponent<hf::SphereCollider>();
        col.radius = B::kBallRadius;
        col.setRestitution(B::kBallRestitution);
        col.setFriction(B::kBallFriction);
        auto& body = ball.addComponent<hf::RigidBody>();
        body.mass = B::kBallMass;
        body.drag = B::kBallDrag;
        body.angularDrag = B::kBallAngularDrag;
        body.ccdMotionThreshold = B::kBallRadius * kBallCcdShare;
        body.ccdSweptRadius = B::kBallRadius * kBallSweptShare;
        ball.addComponent<hf::AudioSource>();
        auto& look = mesh(ball, hf::MeshShape::Sphere);
        look.mesh.radius = B::kBallRadius;
        look.material.texture = kBallTexture;
        look.shadowBlob = true;
        ball.addComponent<BallScript>();
        court.balls.push_back(&ball);
        ballReturn.balls.emplace_back(&ball);
    }
}

}  // namespace

float CourtBuilder::floorY(float z) {
    return kFloorAtRailY + (z - kRailZ) * std::tan(kFloorTiltDeg * hf::kDeg2Rad);
}

Court CourtBuilder::build(hf::Scene& scene, int stageKind, bool challengeRim) {
    const CourtTheme& theme = kThemes[(stageKind >= 1 && stageKind <= 6) ? stageKind : 0];
    Court court;
    addCameraAndLight(scene, theme, court);
    addFloor(scene, theme, court);
    addRailAndWalls(scene, theme);
    addChutes(scene, theme);
    addBackstop(scene, theme);
    addBallGuard(scene);
    court.rimCenter = &scene.createObject("RimCenter");  // the fixed centre marker at the world origin
    addHoop(scene, theme, court);
    addGoalVolumes(scene, court);
    if (challengeRim) {
        auto& rim = court.goal->addComponent<RimScript>();
        rim._rimCenter = court.rimCenter;
        rim.Ring = court.ring;
        rim.NetObject = court.net;
    }
    addGate(scene, challengeRim, court);
    addBalls(scene, court);
    return court;
}

}  // namespace game
