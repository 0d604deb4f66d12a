#pragma once
// StartBlockPad_m: the versus court's start pad. The opening camera flight sets it turning; it
// turns about its own x axis (90 degrees a second) until its x angle reaches the 11-20 degree
// window, then stops, starts the match clock and hides the opponent's stand.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hf {
class AudioSource;
}

namespace game {

class StartBlockPad_m : public hf::Component {
public:
    static constexpr float kTurnDegreesPerSecond = 1.5f * 60.0f;
    static constexpr float kStopAngleMin = 11.0f;  // degrees, inclusive
    static constexpr float kStopAngleMax = 20.0f;

    bool bIsMove = false;
    hf::Ref<hf::GameObject> OppStage;
    hf::Ref<hf::AudioSource> StartSound;

protected:
    void awake() override;
    void update() override;
};

}  // namespace game
