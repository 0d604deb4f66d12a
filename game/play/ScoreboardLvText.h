#pragma once
// ScoreboardLvText: the level number on the scoreboard's level picture.

#include "game/play/ScoreboardCenterText.h"

namespace game {

class ScoreboardLvText : public ScoreboardCenterText {
public:
    ScoreboardLvText() : ScoreboardCenterText(eScoreboard_ImageKind::eLevelImage) {}

protected:
    int shownNumber() override;
};

}  // namespace game
