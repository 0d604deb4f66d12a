#include "game/channel/ChannelText.h"

#include "engine/ui/Text.h"
#include "game/channel/LocalizationManager.h"

namespace game {

void ChannelText::start() {
    refresh();
}

void ChannelText::update() {
    if (!shown_ || LocalizationManager::GetInstance(scene()).language() != shownLanguage_) refresh();
}

void ChannelText::refresh() {
    LocalizationManager& table = LocalizationManager::GetInstance(scene());
    shownLanguage_ = table.language();
    shown_ = true;
    auto* text = getComponent<hf::Text>();
    if (!text) return;
    // An absent key shows only the ending: the element decides, and an empty label is the safe one.
    text->setText(LocalizationManager::toDisplay(table.GetValue(key).value_or("")) + suffix);
}

}  // namespace game
