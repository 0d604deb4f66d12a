/*
 * Fills a popup's text element from its message table, using the store's language code as the row
 * number.
 */
#include "game/text/LocalizedText.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/state/hDataManager.h"

namespace game {

void LocalizedText::awake() {
    if (!text) text = getComponent<hf::Text>();
    // Stopping here also avoids getInstance, which would create the store in a scene that has
    // none.
    if (!text) return;
    int code = hDataManager::getInstance(scene()).iLanguageCode;
    if (auto chosen = MessageTexts::pick(table_, code)) text->setText(std::string(*chosen));
}

}  // namespace game
