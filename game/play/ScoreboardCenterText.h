#pragma once
// ScoreboardCenterText: a number that sits on the scoreboard's centre picture and shows only
// while the picture in front is its own (white at full opacity), hidden (opacity 0) otherwise.
// The level and target texts derive from it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/play/ScoreBoard.h"

namespace game {

class ScoreboardCenterText : public hf::Component {
public:
    hf::Ref<ScoreBoard> scoreBoard;  // found in the scene when not set

protected:
    explicit ScoreboardCenterText(eScoreboard_ImageKind ownPicture) : ownPicture_(ownPicture) {}
    // The number to show, set on the first frame.
    virtual int shownNumber() = 0;
    void start() override;
    void update() override;

private:
    eScoreboard_ImageKind ownPicture_;
};

}  // namespace game
