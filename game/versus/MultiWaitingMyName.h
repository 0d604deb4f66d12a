#pragma once
// MultiWaitingMyName: the player's name on the versus waiting panel, refreshed each time the
// panel opens (the host may have sent it since): sMyName, or the settings' name.

#include "engine/core/Component.h"

namespace game {

class MultiWaitingMyName : public hf::Component {
public:
    static constexpr std::size_t kNameKeep = 6;

protected:
    void onEnable() override;
};

}  // namespace game
