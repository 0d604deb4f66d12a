#pragma once
// MainWinRate: the main menu's versus win rate: "100%" before any match, else the own win rate.

#include "engine/core/Component.h"

namespace game {

class MainWinRate : public hf::Component {
protected:
    void start() override;
};

}  // namespace game
