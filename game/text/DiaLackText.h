#pragma once
// DiaLackText: fills the text of the popup that offers the shop when diamonds run short in the player's language (see
// LocalizedText).

#include "game/text/LocalizedText.h"

namespace game {

class DiaLackText : public LocalizedText {
public:
    DiaLackText() : LocalizedText(MessageTexts::DiaLackText) {}
};

}  // namespace game
