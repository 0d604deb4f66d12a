#pragma once
// ChallengeOpenBg: the stage popup's unlock view for the next closed stage kind: its picture and
// coin price, above the unlock button.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hf {
class Image;
class Text;
}  // namespace hf

namespace game {

class ChallengeOpenBg : public hf::Component {
public:
    hf::Ref<hf::Text> CostText;
    hf::Ref<hf::Image> ThemaImg;

    // Shows kind 1 to 6; any other kind changes nothing.
    void SetPopup(int stageKind);
};

}  // namespace game
