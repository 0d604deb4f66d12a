#pragma once
// ContinueProgress: the continue offer of a failed level. Its countdown bar loses 0.002 a frame
// (500 frames, game time stopped or not) unless the diamond-shortage panel is showing; when it runs
// out, the stage play controller replaces the offer with the restart button.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hf {
class Image;
}

namespace game {

class InGameButton;

class ContinueProgress : public hf::Component {
public:
    static constexpr float kStepPerFrame = 0.002f;

    hf::Ref<hf::Image> progressBar;        // the countdown bar (a filled image)
    hf::Ref<hf::GameObject> diaLackPanel;  // the diamond-shortage panel that halts the bar
    hf::Ref<InGameButton> inGameButton;    // found in the scene when not set

    // The offer's close button: the offer ends two frames later.
    void ContinueCloseBt();

protected:
    void update() override;
};

}  // namespace game
