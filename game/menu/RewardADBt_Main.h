#pragma once
// RewardADBt_Main: the main menu's rewarded-video button; it behaves as RewardADBt.

#include "game/menu/RewardADBt.h"

namespace game {

class RewardADBt_Main : public RewardADBt {};

}  // namespace game
