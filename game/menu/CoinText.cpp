/*
 * Polls the coin count and sets the text only when the formatted string differs; awake fills it
 * before the first update.
 */
#include "game/menu/CoinText.h"

#include "engine/ui/Text.h"
#include "game/state/hDataManager.h"

namespace game {

void CoinText::awake() {
    if (!text) text = getComponent<hf::Text>();
    update();
}

void CoinText::update() {
    if (!text) return;
    std::string shown = hDataManager::MakeCommaNum(hDataManager::getInstance(scene()).iCoin);
    if (text->text() != shown) text->setText(std::move(shown));
}

}  // namespace game
