#pragma once
// MyIcon: the player's picture on the versus screens, decoded from the host-written file
// "/myIconTxt.png" of the data folder when its object starts; hidden when there is no file.

#include "engine/core/Component.h"

namespace game {

class MyIcon : public hf::Component {
public:
    static constexpr const char* kMyIconFile = "/myIconTxt.png";

protected:
    void start() override;
};

}  // namespace game
