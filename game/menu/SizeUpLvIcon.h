#pragma once
// SizeUpLvIcon: the shop's picture of the rim-size upgrade level (iRimSizeUP 0 to 3).

#include "game/menu/UpgradeLvIcon.h"
#include "game/state/hDataManager.h"

namespace game {

class SizeUpLvIcon : public UpgradeLvIcon {
public:
    SizeUpLvIcon()
        : UpgradeLvIcon(&hDataManager::iRimSizeUP, {"UI/3_shop/shop_up_size_lv0", "UI/3_shop/shop_up_size_lv1",
                                                    "UI/3_shop/shop_up_size_lv2", "UI/3_shop/shop_up_size_max"}) {}
};

}  // namespace game
