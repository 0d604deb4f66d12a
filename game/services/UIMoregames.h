#pragma once
// UIMoregames: the more-games wall's controller. When it becomes active it hides the host's ads,
// turns cross-promotion downloads off and fills the wall from MoreManager: the background, twelve
// game buttons in the layout's grid (installed games dimmed with the installed mark), and the
// more, start and close pictures, each shown as the PictureQueue decodes it (over the wall's
// first frames). The back key leaves to the main menu.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hf {
class Image;
}

namespace game {

class MoreButton;

class UIMoregames : public hf::Component {
public:
    static constexpr float kInstalledAlpha = 0.2941f;

    hf::Ref<hf::Image> _imgBg;
    hf::Ref<hf::Image> _imgClose;
    hf::Ref<hf::Image> _imgMore;
    hf::Ref<hf::Image> _imgStart;
    std::vector<hf::Ref<MoreButton>> _moreBtns;

protected:
    void start() override;
    void update() override;
};

}  // namespace game
