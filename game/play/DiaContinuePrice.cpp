/*
 * Works out the continue price whenever the text is enabled, storing it in continueCost first so
 * that the store and the shown number agree.
 */
#include "game/play/DiaContinuePrice.h"

#include "engine/ui/Text.h"
#include "game/play/StageRules.h"
#include "game/state/hDataManager.h"

namespace game {

void DiaContinuePrice::onEnable() {
    hDataManager& store = hDataManager::getInstance(scene());
    store.continueCost = StageRules::ShownContinuePrice(store.diaContinueCount);
    if (auto* text = getComponent<hf::Text>()) text->setText(hDataManager::MakeCommaNum(store.continueCost));
}

}  // namespace game
