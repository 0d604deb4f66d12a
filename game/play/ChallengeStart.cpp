/*
 * Sets up a new stage challenge in the shared store and then opens the play scene. begin() only
 * checks the stage kind and leaves a carrier object; the carrier's start() calls writeParameters()
 * and, if that succeeds, asks for the load. writeParameters() can also be called alone, when the
 * store should be filled without a scene change.
 */
#include "game/play/ChallengeStart.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/ChannelBridge.h"
#include "game/play/StageRules.h"
#include "game/state/SCENENUM.h"
#include "game/state/hDataManager.h"

namespace game {

namespace {

// Balls of a court are numbered 1 to 7; level 1 and 2 draw the first number from 1 to 6.
constexpr int kBallCount = 7;
constexpr int kChannelStateLevelStart = 2;

}  // namespace

// Redraws until the numbers differ, so no ball is left out twice: for upgrade 0, draws of 4, 4, 2
// give 4 and 2, and the third number must then differ from both. Numbers an upgrade does not draw
// keep their earlier values, as do all three for an upgrade outside 0 to 2.
void ChallengeStart::BallNumCheck(hDataManager& store, hf::Random& random) {
    switch (store.iBallNumUP) {
        case 0:
            store.iDestroyBallNum = random.range(1, kBallCount);
            do {
                store.iDestroyBallNum2 = random.range(1, kBallCount);
            } while (store.iDestroyBallNum2 == store.iDestroyBallNum);
            do {
                store.iDestroyBallNum3 = random.range(1, kBallCount);
            } while (store.iDestroyBallNum3 == store.iDestroyBallNum ||
                     store.iDestroyBallNum3 == store.iDestroyBallNum2);
            break;
        case 1:
            store.iDestroyBallNum = random.range(1, kBallCount - 1);
            do {
                store.iDestroyBallNum2 = random.range(1, kBallCount);
            } while (store.iDestroyBallNum2 == store.iDestroyBallNum);
            break;
        case 2: store.iDestroyBallNum = random.range(1, kBallCount - 1); break;
        default: break;
    }
}

bool ChallengeStart::writeParameters(hf::Scene& scene, int stageKind) {
    if (stageKind < 1 || stageKind > 6) {
        hf::Log::warn("stage", "no challenge on stage kind " + std::to_string(stageKind));
        return false;
    }
    hDataManager& store = hDataManager::getInstance(scene);
    scene.engine().channel().reportState(kChannelStateLevelStart);
    store.iStageKind = stageKind;
    BallNumCheck(store, scene.engine().random());
    store.iGoalCount = 0;
    store.iStageLevel = StageRules::kFirstLevel;
    store.fLeftTime = StageRules::kFirstLeftTime;
    store.iPurposeScore = StageRules::kFirstPurposeScore;
    store.fRimSpeed = StageRules::kFirstRimSpeed;
    store.bHighScoreNew = false;
    // A new challenge starts from no carried score, whatever a previous one left.
    store.iSaveScore = 0;
    store.bTimeCountStart = false;
    store.iReviewCount = hDataManager::addClamped(store.iReviewCount, 1);
    store.SaveData();
    // Back to the first price step: the continue offer works out its price from this count.
    store.diaContinueCount = 1;
    store.iMainMenuTapCount = hDataManager::addClamped(store.iMainMenuTapCount, 1);
    return true;
}

bool ChallengeStart::begin(hf::Scene& scene, int stageKind) {
    // Refused here as well, so a bad kind never creates a carrier.
    if (stageKind < 1 || stageKind > 6) {
        hf::Log::warn("stage", "no challenge on stage kind " + std::to_string(stageKind));
        return false;
    }
    hDataManager::getInstance(scene);  // created first, so its first frame comes before ours
    hf::GameObject& carrier = scene.createObject("ChallengeStart");
    carrier.setPersistent(true);  // until it has run, whatever scene is loaded first
    carrier.addComponent<ChallengeStart>(stageKind);
    return true;
}

void ChallengeStart::start() {
    if (writeParameters(scene(), stageKind_)) engine().scenes().load(Scene_InGame);
    // Runs whether or not the write succeeded; being persistent, the carrier would otherwise
    // outlive the scene change.
    scene().destroy(gameObject());
}

}  // namespace game
