#pragma once
// ResultSuccessTopText: the success popup's title number: the level just cleared, set at creation.

#include "engine/core/Component.h"

namespace game {

class ResultSuccessTopText : public hf::Component {
protected:
    void awake() override;
};

}  // namespace game
