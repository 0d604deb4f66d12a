/*
 * Polls the diamond count and sets the text only when the formatted string differs; awake fills it
 * before the first update.
 */
#include "game/menu/DiaText.h"

#include "engine/ui/Text.h"
#include "game/state/hDataManager.h"

namespace game {

void DiaText::awake() {
    if (!text) text = getComponent<hf::Text>();
    update();
}

void DiaText::update() {
    if (!text) return;
    std::string shown = hDataManager::MakeCommaNum(hDataManager::getInstance(scene()).iDiamond);
    if (text->text() != shown) text->setText(std::move(shown));
}

}  // namespace game
