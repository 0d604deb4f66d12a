/*
 * Turns a ball's pass through the ring into points, sounds, pictures, records and messages. A goal
 * takes two steps: the upper trigger names a ball through ExpectedCollider(), then
 * onTriggerEnter() here accepts only that ball and asks its BallScript how clean the flight was.
 * The ball answers by calling AddScore(), which updates the shared store and tells the scoreboard,
 * host and feedback objects. awake() has to find the scoreboards before that, or the score changes
 * with no board to show it.
 */
#include "game/play/GoalInCheck.h"

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "game/host/MSG_KIND.h"
#include "game/host/hNetworkMessage.h"
#include "game/play/BallScript.h"
#include "game/play/BasketFeedback.h"
#include "game/play/FirstShotHint.h"
#include "game/play/GoalScoreboard.h"
#include "game/state/hDataManager.h"

namespace game {

namespace {
constexpr const char* k3PointClip = "Audio/5";
// The opponent's score view: its presence marks a versus match.
constexpr const char* kEnemyScoreView = "EnemyScoreView_m";
}  // namespace

void GoalInCheck::awake() {
    // Continues from the carried score; ChallengeStart sets it to 0, so a new challenge counts
    // from nothing.
    Score = hDataManager::getInstance(scene()).iSaveScore;
    for (const auto& object : scene().objects()) {
        if (object->destroyed()) continue;
        for (const auto& c : object->components()) {
            auto* board = dynamic_cast<GoalScoreboard*>(c.get());
            if (!board) continue;
            if (board->isVersusScoreboard()) {
                if (!MultiScoreboard) MultiScoreboard = board;
            } else if (!SingleScoreboard) {
                SingleScoreboard = board;
            }
        }
    }
    Audio = getComponent<hf::AudioSource>();
    _3pointEffectSound = hf::AudioClip::load(engine().resources(), k3PointClip);
}

// There is one slot only: a second ball at the upper trigger replaces the first, which then no
// longer counts.
void GoalInCheck::ExpectedCollider(hf::Collider* collider) {
    expectedCollider = collider;
}
hf::Collider* GoalInCheck::expected() const {
    return expectedCollider.get();
}

void GoalInCheck::onTriggerEnter(hf::Collider& other) {
    if (!other.gameObject().compareTag("Ball") || expectedCollider.get() != &other) return;
    // Cleared before scoring, so one pass from above gives points once; the ball has to enter the
    // upper trigger again to score again.
    expectedCollider = nullptr;
    if (auto* ball = other.gameObject().getComponent<BallScript>()) ball->IsCleanShoot();
}

void GoalInCheck::AddScore(int addScore) {
    hDataManager& store = hDataManager::getInstance(scene());
    Score += addScore;
    store.iGoalCount += 1;
    if (SingleScoreboard)
        SingleScoreboard->ScoreReText();
    else if (MultiScoreboard)
        MultiScoreboard->ScoreReText();

    if (addScore == 3) {
        if (store.bIsSound) {
            GoalScoreboard* board = SingleScoreboard ? SingleScoreboard : MultiScoreboard;
            if (board)
                if (hf::AudioSource* source = board->scoreboardAudio()) source->play();
            if (Audio) Audio->playOneShot(_3pointEffectSound, 1.0f);
        }
        store.iMainMenuTapCount = hDataManager::addClamped(store.iMainMenuTapCount, 1);
        store.iToTalCleanShot = hDataManager::addClamped(store.iToTalCleanShot, 1);
    } else if (addScore == 2 && store.bIsSound) {
        if (Audio) Audio->playOneShot(_2pointSound, 1.0f);
    }

    // Stage kinds outside 1 to 6 leave this null, which skips both the pictures and the record.
    int* best = nullptr;
    switch (store.iStageKind) {
        case 1: best = &store.iStageOneMaxScore; break;
        case 2: best = &store.iStageTwoMaxScore; break;
        case 3: best = &store.iStageThreeMaxScore; break;
        case 4: best = &store.iStageFourMaxScore; break;
        case 5: best = &store.iStageFiveMaxScore; break;
        case 6: best = &store.iStageSixMaxScore; break;
        default: break;
    }
    if (best) {
        eGoalImage picture = addScore == 3 ? eGoalImage::e3PointImage : eGoalImage::e2PointImage;
        // Compared before the record is raised below. With a best of 20, going from 19 to 22 shows
        // the new-record picture; bHighScoreNew then keeps later baskets of the challenge on the
        // points picture.
        if (SingleScoreboard && Score > *best && !store.bHighScoreNew) {
            store.bHighScoreNew = true;
            SingleScoreboard->ShowGoalImage(eGoalImage::eNewImage);
        } else if (SingleScoreboard) {
            SingleScoreboard->ShowGoalImage(picture);
        }
        // A versus match shows its picture but leaves the stage record alone.
        if (scene().find(kEnemyScoreView)) {
            if (MultiScoreboard) MultiScoreboard->ShowGoalImage(picture);
        } else if (Score > *best) {
            *best = Score;
        }
    }
    hNetworkMessage::getInstance(scene()).JniMessage(MSG_GOALIN, addScore, 0);
    // What the player sees and feels of it.
    if (BasketFeedback* feedback = scene().findObjectOfType<BasketFeedback>())
        feedback->OnBasket(addScore, transform().position());
    if (FirstShotHint* hint = scene().findObjectOfType<FirstShotHint>()) hint->OnBasket();
}

}  // namespace game
