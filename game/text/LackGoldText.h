#pragma once
// LackGoldText: fills the text of the go-to-shop popup shown when coins run short in the player's language (see
// LocalizedText).

#include "game/text/LocalizedText.h"

namespace game {

class LackGoldText : public LocalizedText {
public:
    LackGoldText() : LocalizedText(MessageTexts::LackGoldText) {}
};

}  // namespace game
