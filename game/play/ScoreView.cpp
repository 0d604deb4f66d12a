/*
 * Formats StageRules' goal score and writes it to its own object's Text.
 */
#include "game/play/ScoreView.h"

#include <cstdio>

#include "engine/ui/Text.h"
#include "game/play/StageRules.h"

namespace game {

void ScoreView::start() {
    ScoreReText();
}

void ScoreView::ScoreReText() {
    char digits[16];
    // A 32-bit int needs at most 11 characters plus the terminator.
    std::snprintf(digits, sizeof digits, "%03d", StageRules::GoalScore(scene()));
    if (auto* text = getComponent<hf::Text>()) text->setText(digits);
}

}  // namespace game
