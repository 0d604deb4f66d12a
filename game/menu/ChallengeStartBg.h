#pragma once
// ChallengeStartBg: the stage popup's start view for an opened stage kind: its picture and best
// score, above the start button.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hf {
class Image;
class Text;
}  // namespace hf

namespace game {

class ChallengeStartBg : public hf::Component {
public:
    hf::Ref<hf::Image> themaImg;
    hf::Ref<hf::Text> HighScoreText;
    int iStageNum = 0;  // the kind shown; 0 until set

    // Shows kind 1 to 6; any other kind changes nothing.
    void SetPopup(int stageKind);
};

}  // namespace game
