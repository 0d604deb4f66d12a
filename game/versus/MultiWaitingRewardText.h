#pragma once
// MultiWaitingRewardText: the waiting panel's prize label, the coins a win of the chosen stage
// kind pays (doubled during the double-coin event).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hf {
class Text;
}

namespace game {

class MultiWaitingRewardText : public hf::Component {
public:
    hf::Ref<hf::Text> text;

    // Shows the prize of iStageKind; a kind outside 1 to 6 leaves the label as it is.
    void TextSet();

protected:
    void awake() override;
};

}  // namespace game
