#pragma once
// StageButton: one of the main menu's six challenge stage buttons. It shows the score look (best
// score and stage number) for an opened kind, the unlock look (price) for the next kind to open,
// and is not tappable beyond that. Runs ImageSetting when created and whenever it becomes visible.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hf {
class Button;
class Image;
}  // namespace hf

namespace game {

class StageButton : public hf::Component {
public:
    static constexpr const char* kScoreLook = "UI/0_main/box_challenge_bt_socore";
    static constexpr const char* kUnlockLook = "UI/0_main/box_challenge_bt_unlock";

    hf::Ref<hf::GameObject> bestScore;     // object with a Text: the best score
    hf::Ref<hf::GameObject> openPrice;     // the price shown in the unlock look (kinds 2 to 6)
    hf::Ref<hf::GameObject> StageNumText;  // the stage number
    hf::Ref<hf::Image> buttonImage;        // the button's picture (empty: its own object's)
    hf::Ref<hf::Button> button;            // the button (empty: its own object's)

    int stageKind() const { return kind_; }
    void ImageSetting();

protected:
    explicit StageButton(int kind) : kind_(kind) {}
    void awake() override;
    void onEnable() override;

private:
    void scoreLook();
    void unlockLook();
    void showBestScore();
    int kind_;
};

}  // namespace game
