#pragma once
// BallsLvIcon: the shop's picture of the ball upgrade level (iBallNumUP 0 to 3).

#include "game/menu/UpgradeLvIcon.h"
#include "game/state/hDataManager.h"

namespace game {

class BallsLvIcon : public UpgradeLvIcon {
public:
    BallsLvIcon()
        : UpgradeLvIcon(&hDataManager::iBallNumUP, {"UI/3_shop/shop_up_ball_lv0", "UI/3_shop/shop_up_ball_lv1",
                                                    "UI/3_shop/shop_up_ball_lv2", "UI/3_shop/shop_up_ball_max"}) {}
};

}  // namespace game
