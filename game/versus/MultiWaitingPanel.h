#pragma once
// MultiWaitingPanel: the versus waiting panel's root. It shows or hides the panel's cancel button
// (the host's matching news) and runs the computer-match timer: eight seconds after a computer
// search opens, the bridge's NativeMatchingFail creates the computer opponent. Hiding the panel
// ends the timer.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class MultiWaitingPanel : public hf::Component {
public:
    static constexpr float kAIWaitSeconds = 8.0f;

    hf::Ref<hf::GameObject> _cancelBt;

    void activeChange(bool bActive);
    void AIModeMulti();

private:
    hf::Sequence aiTimer();
};

}  // namespace game
