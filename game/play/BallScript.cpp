#include "game/play/BallScript.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/host/ComponentMethods.h"
#include "game/play/BallReturn.h"
#include "game/play/BallsManager.h"
#include "game/play/BasketFeedback.h"
#include "game/play/FirstShotHint.h"
#include "game/play/GoalInCheck.h"
#include "game/play/RimScript.h"
#include "game/state/hDataManager.h"

namespace game {

namespace {

constexpr float kCatchDistance = 16.5f;     // longest pick-up ray
constexpr float kHoldDepth = 14.0f;         // a held ball sits this far in front of the camera
constexpr float kHeldZWithRim = -10.0f;     // challenge court
constexpr float kHeldZWithoutRim = -11.0f;  // versus court
// The versus court's rim component, found by its class name.
constexpr const char* kVersusRim = "RimMove_m";
constexpr float kReferenceHeight = 1280.0f;  // touch y is kept in 1280-high units
// Finger movements are kept in 1280-high reference units per 1/60 s, so the same physical flick
// throws the same on every screen size, pixel ratio and frame rate.
constexpr float kReferenceFrameSeconds = 1.0f / 60.0f;
constexpr float kWeakRelease = 0.1f;  // drag value at or below which the ball is let go
constexpr float kMaxPower = 2.0f;
constexpr float kFastFlick = 40.0f;  // reference units per 1/60 s (40 pixels a frame on a 1280-high screen at 60 Hz)
constexpr float kThrowAngleDeg = 63.0f;
constexpr float kBackSpinDegPerSecond = -500.0f;
constexpr int kIgnoredLayer = 10;
constexpr float kLetGoSpeed = 0.005f;
constexpr const char* kBounceClip = "Audio/7";
constexpr const char* kShootClip = "Audio/20";

// Ball texture by stage kind 1..6.
constexpr const char* kBallTextures[] = {"170923/ball1", "170923/ball2", "170923/ball3",
                                         "170923/ball4", "170923/ball5", "170923/ball6"};

// Objects whose showing blocks a pick-up: the stage time-out, the versus time-out and results.
constexpr const char* kBlockingObjects[] = {"TimeOutImg", "TimeOutImg_m", "ResultPanel_m"};

constexpr hf::Vec3 kFree{0, 0, -1};

}  // namespace

void BallScript::awake() {
    hf::Ref<BallScript> self(this);
    InputManager::Instance(scene()).addTouchEvent([self](InputType type, int phase, hf::Vec3 pos, int id) {
        if (BallScript* ball = self.get()) ball->OnTouch(type, phase, pos, id);
    });
    _Audio = getComponent<hf::AudioSource>();
    _bounceSound = hf::AudioClip::load(engine().resources(), kBounceClip);
    _shootSound = hf::AudioClip::load(engine().resources(), kShootClip);

    hDataManager& store = hDataManager::getInstance(scene());
    if (store.iStageKind >= 1 && store.iStageKind <= 6)
        if (auto* mesh = getComponent<hf::MeshRenderer>()) mesh->material.texture = kBallTextures[store.iStageKind - 1];

    // Balls taken out of play by the ball upgrade and the numbers drawn by the main menu.
    auto named = [&](int number) { return gameObject().name() == "Ball_" + std::to_string(number); };
    bool out = false;
    switch (store.iBallNumUP) {
        case 0:
            out = named(store.iDestroyBallNum) || named(store.iDestroyBallNum2) || named(store.iDestroyBallNum3);
            break;
        case 1: out = named(store.iDestroyBallNum) || named(store.iDestroyBallNum2); break;
        case 2: out = named(store.iDestroyBallNum); break;
        default: break;
    }
    if (out) gameObject().setActive(false);
}

void BallScript::start() {
    winSizeY = engine().input().screenSize().y;
    _ballCollider = getComponent<hf::SphereCollider>();
    _rigidbody = getComponent<hf::RigidBody>();
    _isThrowing = false;
    _isCleanShot = false;
    bounceCount = 99;
    engine().physics().ignoreLayerCollision(gameObject().layer(), kIgnoredLayer);
    _saveDeltaPos.fill(kFree);
    hasRim_ = scene().findObjectOfType<RimScript>(true) != nullptr;
    ballReturn_ = scene().findObjectOfType<BallReturn>(true);
}

void BallScript::update() {
    if (!_isBackSpin) return;
    float deg = kBackSpinDegPerSecond * engine().time().deltaTime;
    transform().setRotation(hf::Quat::angleAxis(deg, {1, 0, 0}) * transform().rotation());
}

bool BallScript::SoundOn() const {
    return hDataManager::getInstance(scene()).bIsSound;
}

bool BallScript::PlayBlocked() const {
    for (const char* name : kBlockingObjects)
        if (scene().find(name)) return true;
    return false;
}

bool BallScript::CanCatch(hf::Vec3 screenPosition) {
    if (!gameObject().activeInHierarchy() || _isThrowing || hDataManager::getInstance(scene()).bIsPopup) return false;
    catchDistance = kCatchDistance;
    hf::Camera* cam = hf::Camera::main(scene());
    if (!cam || !_ballCollider) return false;
    hf::Ray ray = cam->screenPointToRay({screenPosition.x, screenPosition.y});
    // The closest solid on the ray must be this ball (the start gate blocks the ray until it opens).
    auto hit = engine().physics().raycast(ray, catchDistance, false);
    return hit && hit->collider == _ballCollider.get();
}

void BallScript::OnTouch(InputType /*type*/, int phase, hf::Vec3 position, int /*id*/) {
    hDataManager& store = hDataManager::getInstance(scene());
    float screenH = std::max(1.0f, engine().input().screenSize().y);
    hf::Vec3 reference{position.x, position.y * kReferenceHeight / screenH, position.z};
    switch (phase) {
        case 0: {
            if (PlayBlocked()) return;
            BallsManager& balls = BallsManager::Instance(scene());
            if (!CanCatch(position) || balls._isCatch) return;
            _ballDrag = true;
            _isThrowing = false;
            balls._isCatch = true;
            if (_rigidbody) {
                _rigidbody->setVelocity({});
                _rigidbody->setAngularVelocity({});
            }
            if (_ballCollider) _ballCollider->setEnabled(false);
            bounceCount = 0;
            _catchPosition = reference;
            break;
        }
        case 1:
        case 2:
            if (!_ballDrag) return;
            if (position.y >= winSizeY * 0.5f || store.bIsPopup) {
                if (!store.bIsPopup) DragToCrossing(position);
                _throwPosition = reference;
                Throw();
            } else {
                DragTo(position);
                RecordMovement();
            }
            break;
        case 3:
            if (!_ballDrag) return;
            _throwPosition = reference;
            Throw();
            break;
        default: break;
    }
}

void BallScript::DragToCrossing(hf::Vec3 screenPosition) {
    // The finger's path since the last frame meets mid-screen somewhere between its two ends; the
    // ball leaves from there. At a low frame rate the last drag point can lie far below it (the
    // resting ball itself when the whole flick fell between two frames), which would throw the
    // same flick lower than at 60 frames a second.
    const float mid = winSizeY * 0.5f;
    const hf::Vec2 delta = engine().input().touch(0).deltaPosition;
    const hf::Vec2 from{screenPosition.x - delta.x, screenPosition.y - delta.y};
    if (from.y >= mid || screenPosition.y <= from.y) return;
    const float t = (mid - from.y) / (screenPosition.y - from.y);
    DragTo({from.x + (screenPosition.x - from.x) * t, mid, screenPosition.z});
}

void BallScript::DragTo(hf::Vec3 screenPosition) {
    hf::Camera* cam = hf::Camera::main(scene());
    if (!cam) return;
    hf::Vec3 world = cam->screenToWorldPoint({screenPosition.x, screenPosition.y}, kHoldDepth);
    _ballposition = {world.x, world.y, hasRim_ ? kHeldZWithRim : kHeldZWithoutRim};
    // Dragged below the floor line it stays on the floor, so a ball let go there lands on it.
    if (BallReturn* line = ballReturn_.get()) _ballposition = line->clampHeld(_ballposition);
    transform().setPosition(_ballposition);
}

void BallScript::RecordMovement() {
    hf::Vec2 d = engine().input().touch(0).deltaPosition * movementScale();
    hf::Vec3 entry{d.x, d.y, 1};
    for (hf::Vec3& slot : _saveDeltaPos)
        if (slot.z != 1) {
            slot = entry;
            return;
        }
    for (int i = 9; i > 0; --i) _saveDeltaPos[i] = _saveDeltaPos[i - 1];
    _saveDeltaPos[0] = entry;
}

float BallScript::movementScale() const {
    const float screenH = std::max(1.0f, engine().input().screenSize().y);
    // The movement since the last frame spans this frame's real time; a frame without time (a test
    // stepping zero seconds) counts as one reference frame.
    const float frameSeconds = engine().time().unscaledDeltaTime;
    const float perReferenceFrame = frameSeconds > 0 ? kReferenceFrameSeconds / frameSeconds : 1.0f;
    return kReferenceHeight / screenH * perReferenceFrame;
}

void BallScript::Throw() {
    BallsManager& balls = BallsManager::Instance(scene());
    _ballDrag = false;
    if (_ballCollider) _ballCollider->setEnabled(true);
    float g = ShootPowerGap * (_throwPosition.y - _catchPosition.y) * 0.01f;
    if (g <= kWeakRelease) {
        balls._isCatch = false;
        if (_rigidbody) _rigidbody->setVelocity({0, 0, kLetGoSpeed});
        return;
    }
    float p = std::min(g, kMaxPower);
    float sum = 0;
    int n = 0;
    for (hf::Vec3& slot : _saveDeltaPos) {
        if (slot.z != 1) break;
        sum += slot.y;
        slot.z = -1;
        ++n;
    }
    if (n > 0) {
        float a = sum / static_cast<float>(n);
        if (a <= kFastFlick) {
            p = a <= 0 ? -3.0f : p + a / kFastFlick * 3.0f - 7.0f;
            // At most -2 below full power: the ball falls short of the rim.
            if (FirstShotHint* hint = scene().findObjectOfType<FirstShotHint>()) hint->OnSlowThrow();
        }
    }
    if (SoundOn() && _Audio) _Audio->playOneShot(_shootSound, 1.0f);
    // The physics step length for every throw, so a flick throws the same whichever report
    // (physics step or frame) delivered it.
    float stepFactor = engine().time().fixedDeltaTime * 50.0f;
    float rad = kThrowAngleDeg * hf::kDeg2Rad;
    hf::Vec3 direction{0, std::sin(rad), std::cos(rad)};
    if (_rigidbody) _rigidbody->setVelocity(direction * ((p + ShootBasePower) * stepFactor));
    _isThrowing = true;
    _isBackSpin = true;
    balls._isCatch = false;
    _isCleanShot = true;
    scoredThisFlight_ = false;
}

void BallScript::PlayBounce(float volume) {
    if (SoundOn() && _Audio) _Audio->playOneShot(_bounceSound, volume);
}

void BallScript::onCollisionEnter(hf::Collision& collision) {
    const std::string& tag = collision.gameObject().tag();
    if (tag == "Land") {
        int k = bounceCount++;
        if (_isThrowing) {
            PlayBounce(1.0f);
            if (!scoredThisFlight_)
                if (BasketFeedback* feedback = scene().findObjectOfType<BasketFeedback>()) feedback->OnMiss();
            _isThrowing = false;
            _isBackSpin = false;
            _isCleanShot = false;
        } else if (k == 2) {
            PlayBounce(0.2f);
        } else if (k == 1) {
            PlayBounce(0.4f);
        }
    } else if (tag == "Rim" || tag == "BackBoard") {
        if (!_isThrowing) return;
        _isCleanShot = false;
        _isBackSpin = false;
        if (!SoundOn()) return;
        // The challenge rim's sound, or the versus rim's on a court without a challenge rim.
        hf::Component* rim = scene().findObjectOfType<RimScript>();
        if (!rim) rim = ComponentMethods::findLive(scene(), kVersusRim);
        if (rim)
            if (auto* source = rim->gameObject().getComponent<hf::AudioSource>()) source->play();
    }
}

void BallScript::IsCleanShoot() {
    scoredThisFlight_ = true;
    if (GoalInCheck* counter = scene().findObjectOfType<GoalInCheck>(true)) counter->AddScore(_isCleanShot ? 3 : 2);
}

}  // namespace game
