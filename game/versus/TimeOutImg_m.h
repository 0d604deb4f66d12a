#pragma once
// TimeOutImg_m: the versus time-out banner. It flips between its two pictures every six frames'
// time, seven times, then asks the match controller for the result screen.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class MultiManager;

class TimeOutImg_m : public hf::Component {
public:
    static constexpr const char* kPicture1 = "UI/1_ingame/timeout_1";
    static constexpr const char* kPicture2 = "UI/1_ingame/timeout_2";
    static constexpr float kStepFrames = 0.1f * 60.0f;
    static constexpr int kChanges = 7;

    int changeCount = 0;
    int imageKind = 0;  // 0: timeout_2 next, 1: timeout_1 next
    hf::Ref<MultiManager> multiManager;

    void ChangeStart();

private:
    hf::Sequence changes();
};

}  // namespace game
