/*
 * Fills the object's Text from the language table; a later language switch shows only after
 * another refresh().
 */
#include "game/channel/LangText.h"

#include "engine/ui/Text.h"
#include "game/channel/LocalizationManager.h"

namespace game {

void LangText::refresh() {
    auto* text = getComponent<hf::Text>();
    if (!text) return;
    if (auto value = LocalizationManager::GetInstance(scene()).GetValue(key))
        text->setText(LocalizationManager::toDisplay(*value));
}

}  // namespace game
