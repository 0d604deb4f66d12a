#pragma once
// CrossPopup: the main menu's cross-promotion popup. Each showing shows the next stored entry's
// downloaded picture (CrossManager's list); a tap sends the host that game's package and moves
// on. Entries whose picture is missing or does not decode are skipped (an undecodable file is
// removed from the cache).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hf {
class Image;
}

namespace game {

class CrossPopup : public hf::Component {
public:
    // The largest picture size shown; bigger pictures are scaled down to fit, keeping their shape.
    static constexpr float kMaxWidth = 680, kMaxHeight = 1160;

    hf::Ref<hf::Image> _imgButton;

    void OnClick();
    void ClosePopup();
    bool backkey();

    // Shows the next entry's picture; false when none is left.
    bool showNext();

protected:
    void onEnable() override;

private:
    void showOrHide();
};

}  // namespace game
