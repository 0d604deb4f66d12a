/*
 * Reads the stored language code once on waking and writes the matching table entry into each
 * wired child; an empty reference or a child without a Text is skipped.
 */
#include "game/text/UpgradeText.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/state/hDataManager.h"
#include "game/text/MessageTexts.h"

namespace game {

void UpgradeText::awake() {
    int code = hDataManager::getInstance(scene()).iLanguageCode;
    auto fill = [code](const hf::Ref<hf::GameObject>& holder, const MessageTexts::Table& table) {
        hf::Text* element = holder ? holder->getComponent<hf::Text>() : nullptr;
        if (!element) return;
        // A code outside the table leaves the text the object already has.
        if (auto chosen = MessageTexts::pick(table, code)) element->setText(std::string(*chosen));
    };
    fill(_ballUpText, MessageTexts::BallUpText);
    fill(_sizeUpText, MessageTexts::SizeUpText);
    fill(_bonusText, MessageTexts::BonusText);
}

}  // namespace game
