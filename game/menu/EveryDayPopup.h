#pragma once
// EveryDayPopup: the daily reward popup's seven stamps, one per day of the cycle. When the popup
// starts, the stamps up to today's appear one after the other, each shrinking from twice its size;
// today's is yellow and later ones stay hidden. Collecting is StageSelectManager::EveryDayOkBt.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class EveryDayPopup : public hf::Component {
public:
    static constexpr int kDays = 7;
    static constexpr float kAnimationDelay = 0.5f;  // seconds before the first stamp shrinks

    std::array<hf::Ref<hf::GameObject>, kDays> GotIt;  // the stamps of days 1 to 7, each with an Image

    bool idle() const { return isFinish; }

protected:
    void start() override;
    void update() override;

private:
    hf::Sequence startAnimation();
    // Scale lost per second by the stamp at index `n` (0 to 6).
    float shrinkRate(int n) const;

    int everydayNum = 0;
    bool isFinish = true;
    int GotItnum = 0;
};

}  // namespace game
