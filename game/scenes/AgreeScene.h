#pragma once
// AgreeScene: the agreement scene's controller. The player ticks two documents (the terms of use
// and the handling of personal data); a check one second after each tick, repeated every second,
// moves on once both are ticked: the consent scene when consent is pending, else the main menu.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class AgreeScene : public hf::Component {
public:
    static constexpr float kCheckSeconds = 1.0f;

    bool _agreeUse = false;
    bool _agreeInfo = false;
    hf::Ref<hf::GameObject> _imgAgreeUse;
    hf::Ref<hf::GameObject> _imgAgreeInfo;

    void agreeUse();
    void agreeInfo();

protected:
    void awake() override;

private:
    void restartCheck();
    hf::Sequence check();
    hf::SequenceHandle check_ = 0;
};

}  // namespace game
