#pragma once
// TargetTextScripts: the level's target score on the scoreboard's target picture.

#include "game/play/ScoreboardCenterText.h"

namespace game {

class TargetTextScripts : public ScoreboardCenterText {
public:
    TargetTextScripts() : ScoreboardCenterText(eScoreboard_ImageKind::eTargetImage) {}

protected:
    int shownNumber() override;
};

}  // namespace game
