#pragma once
// RetryText: fills the text of the stage play forfeit-and-restart question in the player's language (see
// LocalizedText).

#include "game/text/LocalizedText.h"

namespace game {

class RetryText : public LocalizedText {
public:
    RetryText() : LocalizedText(MessageTexts::RetryText) {}
};

}  // namespace game
