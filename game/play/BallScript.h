#pragma once
// BallScript: one ball of the court. It is picked up by a touch, follows the finger 14 units in
// front of the camera, is thrown at 63 degrees on release or when the finger passes mid-screen,
// plays its bounce and throw sounds, and remembers whether its flight stayed clean for the goal
// counter. Talks to InputManager (touches), BallsManager (one held ball) and GoalInCheck.

#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/play/InputManager.h"

namespace hf {
class AudioSource;
class RigidBody;
class SphereCollider;
}  // namespace hf

namespace game {

class BallReturn;

class BallScript : public hf::Component {
public:
    // Throw settings of the layout.
    float ShootBasePower = 25.0f;
    float ShootPowerGap = 10.0f;

    // Touch handler (subscribed to InputManager at creation).
    void OnTouch(InputType type, int phase, hf::Vec3 position, int id);
    // Answers the goal counter: AddScore(3) after a clean flight, else AddScore(2).
    void IsCleanShoot();
    // Pick-up test for a screen position.
    bool CanCatch(hf::Vec3 screenPosition);

    void onCollisionEnter(hf::Collision& collision) override;

    bool isThrowing() const { return _isThrowing; }
    bool isCleanShot() const { return _isCleanShot; }
    bool isBackSpin() const { return _isBackSpin; }
    bool isHeld() const { return _ballDrag; }
    int bounces() const { return bounceCount; }
    float catchRange() const { return catchDistance; }

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    void Throw();
    void DragTo(hf::Vec3 screenPosition);
    // Puts the held ball where the finger's last move crossed mid-screen.
    void DragToCrossing(hf::Vec3 screenPosition);
    void RecordMovement();
    // Factor from the touch's pixels since the last frame to reference units per 1/60 s.
    float movementScale() const;
    void PlayBounce(float volume);
    bool SoundOn() const;
    bool PlayBlocked() const;

    hf::Ref<hf::RigidBody> _rigidbody;
    hf::Ref<hf::SphereCollider> _ballCollider;
    hf::Vec3 _ballposition;
    bool _isThrowing = false;
    bool _isBackSpin = false;
    hf::Vec3 _catchPosition;
    hf::Vec3 _throwPosition;
    bool _ballDrag = false;
    float winSizeY = 1280.0f;
    float catchDistance = 555.0f;
    bool _isCleanShot = false;
    hf::Ref<hf::AudioSource> _Audio;
    hf::AudioClip _bounceSound;
    hf::AudioClip _shootSound;
    int bounceCount = 99;
    // Recent finger movements in reference units per 1/60 s; z marks 1 = holds one, -1 = free.
    std::array<hf::Vec3, 10> _saveDeltaPos{};
    hf::Ref<BallReturn> ballReturn_;  // keeps a held ball on or above the floor
    bool hasRim_ = true;              // a challenge court (z = -10 while held); the versus court has none
    bool scoredThisFlight_ = false;   // the goal counter asked for this flight's points
};

}  // namespace game
