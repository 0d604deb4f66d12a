#pragma once
// ChallengeStart: starts a new challenge on a stage kind as the main menu's start button does:
// writes the level-1 parameters and the balls left out into the store, saves, and loads the stage
// play scene. begin() works at any time, also before the first frame: it leaves a carrier object
// whose first frame (after the store's own first frame) does the writing and the load.

#include "engine/core/Component.h"

namespace hf {
class Random;
class Scene;
}  // namespace hf

namespace game {

class hDataManager;

class ChallengeStart : public hf::Component {
public:
    explicit ChallengeStart(int stageKind = 1) : stageKind_(stageKind) {}

    // Starts a challenge of `stageKind` (1-6; anything else is refused with a log line and returns
    // false): on the next frame the store takes the parameters and the stage play scene is asked
    // for, which opens at the end of that frame.
    static bool begin(hf::Scene& scene, int stageKind);
    // Only the store's part, at once: the parameters of a new challenge and SaveData.
    static bool writeParameters(hf::Scene& scene, int stageKind);
    // Draws the balls left out (iDestroyBallNum, -2, -3) for the ball upgrade iBallNumUP.
    static void BallNumCheck(hDataManager& store, hf::Random& random);

protected:
    void start() override;

private:
    int stageKind_;
};

}  // namespace game
