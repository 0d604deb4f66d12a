#pragma once
// ReviewText: fills the text of the main menu's store-review request in the player's language (see LocalizedText).

#include "game/text/LocalizedText.h"

namespace game {

class ReviewText : public LocalizedText {
public:
    ReviewText() : LocalizedText(MessageTexts::ReviewText) {}
};

}  // namespace game
