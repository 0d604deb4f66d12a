#pragma once
// BonusLvIcon: the shop's picture of the coin-bonus upgrade level (iBonusCoinUP 0 to 5).

#include "game/menu/UpgradeLvIcon.h"
#include "game/state/hDataManager.h"

namespace game {

class BonusLvIcon : public UpgradeLvIcon {
public:
    BonusLvIcon()
        : UpgradeLvIcon(&hDataManager::iBonusCoinUP,
                        {"UI/3_shop/shop_up_coin_lv0", "UI/3_shop/shop_up_coin_lv1", "UI/3_shop/shop_up_coin_lv2",
                         "UI/3_shop/shop_up_coin_lv3", "UI/3_shop/shop_up_coin_lv4", "UI/3_shop/shop_up_coin_max"}) {}
};

}  // namespace game
