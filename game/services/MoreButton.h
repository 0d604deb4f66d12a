#pragma once
// MoreButton: a button of the more-games wall: a game icon (sends the host its package), the
// more button (the maker's full list) or the start button (the main menu).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hf {
class Image;
}

namespace game {

class MoreButton : public hf::Component {
public:
    enum MOREBUTTON_TYPE { GAME = 0, MORE = 1, START = 2 };

    std::string packageInfo;
    MOREBUTTON_TYPE _type = GAME;
    hf::Ref<hf::Image> _imgShadow;
    hf::Ref<hf::Image> _imgIcon;
    hf::Ref<hf::Image> _imgGotIt;

    void OnClick();
};

}  // namespace game
