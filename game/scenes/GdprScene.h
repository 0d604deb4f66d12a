#pragma once
// GdprScene: the consent scene's controller. It waits for the consent manager's network check
// (a spinning indicator), then shows the consent popup or moves on; agreeing moves on to the
// scene the start-up would have opened, refusing closes the program.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class GdprScene : public hf::Component {
public:
    static constexpr float kSpinDegreesPerSecond = -120.0f;

    hf::Ref<hf::GameObject> _loadingImg;
    hf::Ref<hf::GameObject> _gdprPopup;
    hf::Ref<hf::GameObject> _closeBt;

    void setAgree();
    void setDisagree();
    void viewDetail();

protected:
    void start() override;
    void update() override;

private:
    void moveOn();
    bool left_ = false;
};

}  // namespace game
