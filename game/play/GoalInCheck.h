#pragma once
// GoalInCheck: the goal counter on the lower trigger volume inside the net. A ball that entered
// the upper volume (GoalCheckTop) and then enters this one is asked for its points; AddScore keeps
// the level's score, the basket and clean-shot counts and the best score, plays the scoring sounds,
// tells the scoreboard which picture to show and composes the host's goal message.

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hf {
class AudioSource;
class Collider;
}  // namespace hf

namespace game {

class GoalScoreboard;

class GoalInCheck : public hf::Component {
public:
    void ExpectedCollider(hf::Collider* collider);
    hf::Collider* expected() const;
    void AddScore(int addScore);

    void onTriggerEnter(hf::Collider& other) override;

    int Score = 0;
    hf::AudioClip _2pointSound;  // set by the court layout
    hf::AudioClip _3pointEffectSound;
    GoalScoreboard* SingleScoreboard = nullptr;
    GoalScoreboard* MultiScoreboard = nullptr;

    // The goal message last composed for the host (delivered by the host bridge).

protected:
    void awake() override;

private:
    hf::Ref<hf::Collider> expectedCollider;
    hf::Ref<hf::AudioSource> Audio;
};

}  // namespace game
