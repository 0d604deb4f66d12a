#pragma once
// SearchMove: the searching picture's wobble on the waiting panel: each frame a small step round
// a circle, until the search ends.

#include "engine/core/Component.h"

namespace game {

class SearchMove : public hf::Component {
public:
    bool bIsSearchingEnd = false;
    float fRotateAngle = 0;  // radians

    void SearchingEnd(bool searching) { bIsSearchingEnd = searching; }
    void SearcingRotate();

protected:
    void update() override;
};

}  // namespace game
