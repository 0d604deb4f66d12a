#pragma once
// QuitText: fills the text of the main menu's question before closing the game in the player's language (see
// LocalizedText).

#include "game/text/LocalizedText.h"

namespace game {

class QuitText : public LocalizedText {
public:
    QuitText() : LocalizedText(MessageTexts::QuitText) {}
};

}  // namespace game
