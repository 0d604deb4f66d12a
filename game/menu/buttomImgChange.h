#pragma once
// buttomImgChange: holds the main menu's six challenge stage buttons and refreshes their looks
// together, whenever it becomes visible and when the host reports a sign-in (ButtonImageSet).

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class StageButton;

class buttomImgChange : public hf::Component {
public:
    hf::Ref<StageButton> stageOneButton;
    hf::Ref<StageButton> stageTwoButton;
    hf::Ref<StageButton> stageThreeButton;
    hf::Ref<StageButton> stageFourButton;
    hf::Ref<StageButton> stageFiveButton;
    hf::Ref<StageButton> stageSixButton;

    // Runs ImageSetting on each of the six buttons.
    void ButtonImageSet();
    // The button of stage kind 1 to 6 (empty for another kind or when not wired).
    StageButton* button(int kind) const;

protected:
    void onEnable() override;
};

}  // namespace game
