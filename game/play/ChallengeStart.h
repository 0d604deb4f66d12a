#pragma once
// ChallengeStart: starts a new challenge on a stage kind as the main menu's start button does:
// writes the level-1 parameters and the balls left out into the store, saves, and loads the stage
// play scene. For the program's --challenge option and tests.

namespace hf {
class Random;
class Scene;
}  // namespace hf

namespace game {

class hDataManager;

class ChallengeStart {
public:
    // Writes a new challenge of `stageKind` (1-6; anything else is refused with a log line and
    // returns false) and asks for the stage play scene at the end of the frame.
    static bool begin(hf::Scene& scene, int stageKind);
    // The same without the scene load: only the store's parameters.
    static bool writeParameters(hf::Scene& scene, int stageKind);
    // Draws the balls left out (iDestroyBallNum, -2, -3) for the ball upgrade iBallNumUP.
    static void BallNumCheck(hDataManager& store, hf::Random& random);
};

}  // namespace game
