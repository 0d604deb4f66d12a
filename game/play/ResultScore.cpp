/*
 * Writes the scene's current goal score into the Text on each update.
 */
#include "game/play/ResultScore.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/play/StageRules.h"

namespace game {

void ResultScore::update() {
    if (auto* text = getComponent<hf::Text>()) text->setText(std::to_string(StageRules::GoalScore(scene())));
}

}  // namespace game
