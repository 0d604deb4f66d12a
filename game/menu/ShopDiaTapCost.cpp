#include "game/menu/ShopDiaTapCost.h"

#include "engine/ui/Text.h"
#include "game/state/hDataManager.h"

namespace game {

void ShopDiaTapCost::start() {
    const auto& list = hDataManager::getInstance(scene()).sInappList;
    const std::array<hf::Ref<hf::Text>*, 6> texts{&Buy1Cost, &Buy2Cost, &Buy3Cost, &Buy4Cost, &Buy5Cost, &Buy6Cost};
    // A missing or short list leaves the texts it lacks as the screen has them.
    for (std::size_t i = 0; i < texts.size() && i < list.size(); ++i)
        if (*texts[i]) (*texts[i])->setText(list[i]);
    if (StoreNote) StoreNote->setText(hDataManager::getInstance(scene()).sInappNote);
}

}  // namespace game
