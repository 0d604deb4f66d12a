#pragma once
// ChannelColumn: stacks the channel buttons its object holds from its top down, in order, with a
// gap, leaving out those their channel hides (ButtonMgr decides that when the screen is
// created), so each channel's buttons sit together however many of the others it hides.

#include "engine/core/Component.h"

namespace game {

class ChannelColumn : public hf::Component {
public:
    float gap = 6;  // reference pixels between two buttons

protected:
    void start() override;
};

}  // namespace game
