#pragma once
// ExitText: fills the text of the stage play forfeit question in the player's language (see LocalizedText).

#include "game/text/LocalizedText.h"

namespace game {

class ExitText : public LocalizedText {
public:
    ExitText() : LocalizedText(MessageTexts::ExitText) {}
};

}  // namespace game
