/*
 * Runs the centre panel as two stacked images: CenterInfo2 fades in over CenterInfo, and at the
 * end of the fade its picture is copied to the front and it is hidden again. A basket sets
 * bIsFinish false, which makes update start the hold once the fade is done; the hold then fades to
 * the target picture with bIsFinish true, so the cycle ends there. bIsGoal stays true from the
 * basket until that return begins, and a new event in that time cancels the pending return.
 */
#include "game/play/ScoreBoard.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Wiring.h"
#include "engine/ui/Image.h"
#include "game/play/ScoreView.h"

namespace game {

const std::string& ScoreBoard::picture(eScoreboard_ImageKind kind) const {
    switch (kind) {
        case eScoreboard_ImageKind::e2PointImage: return scoreboard_2point;
        case eScoreboard_ImageKind::e3PointImage: return scoreboard_3point;
        case eScoreboard_ImageKind::eLevelImage: return scoreboard_lv;
        case eScoreboard_ImageKind::eNewImage: return scoreboard_new;
        case eScoreboard_ImageKind::eOverImage: return scoreboard_over;
        case eScoreboard_ImageKind::eTargetImage: return scoreboard_target;
    }
    return scoreboard_target;
}

void ScoreBoard::awake() {
    if (!_Audio) _Audio = getComponent<hf::AudioSource>();
}

void ScoreBoard::ShowGoalImage(eGoalImage image) {
    switch (image) {
        case eGoalImage::e2PointImage: ShowGoalImage(eScoreboard_ImageKind::e2PointImage); break;
        case eGoalImage::e3PointImage: ShowGoalImage(eScoreboard_ImageKind::e3PointImage); break;
        case eGoalImage::eNewImage: ShowGoalImage(eScoreboard_ImageKind::eNewImage); break;
    }
}

void ScoreBoard::start() {
    if (CenterInfo) {
        CenterInfo->setSprite(scoreboard_lv);
        CenterInfo->color = hf::Color::white();
    }
    if (HF_WIRED(CenterInfo2)) CenterInfo2->gameObject().setActive(false);
    bChangeImage = false;
    CenterInfo_Alpha = 1.0f;
    bIsFinish = false;
    bIsGoal = false;
}

// A basket during the hold cancels the pending return first, or the target picture would cut into
// the new one's time.
void ScoreBoard::ShowGoalImage(eScoreboard_ImageKind kind) {
    if (bIsGoal) StopImageReturn();
    bIsFinish = false;
    bIsGoal = true;
    if (HF_WIRED(CenterInfo2)) CenterInfo2->setSprite(picture(kind));
    ChangeCenterImage();
    if (kind == eScoreboard_ImageKind::eNewImage && newImage) newImage->setActive(true);
}

void ScoreBoard::GameOver() {
    if (bIsGoal) StopImageReturn();
    bIsFinish = true;
    bIsGoal = true;
    // A cross-fade still running would end by copying its incoming picture over the game-over
    // picture; it ends here instead.
    stopFade();
    if (CenterInfo) {
        CenterInfo->setSprite(scoreboard_over);
        CenterInfo->color = hf::Color::white();
    }
}

void ScoreBoard::BackToPlay() {
    StopImageReturn();
    stopFade();
    // Leaves the same flags as returnToTarget does, so the next basket starts its cycle in the
    // normal way.
    bIsFinish = true;
    bIsGoal = false;
    if (CenterInfo) {
        CenterInfo->setSprite(scoreboard_target);
        CenterInfo->color = hf::Color::white();
    }
    ScoreReText();
}

void ScoreBoard::stopFade() {
    if (!bChangeImage) return;
    bChangeImage = false;
    // The next fade counts down from this value, so it goes back to full.
    CenterInfo_Alpha = 1.0f;
    if (HF_WIRED(CenterInfo2)) CenterInfo2->gameObject().setActive(false);
}

void ScoreBoard::ScoreReText() {
    if (HF_WIRED(scoreView)) scoreView->ScoreReText();
}

// Callers set the incoming picture before this. CenterInfo_Alpha is not touched, so a call during
// a fade carries on from the value reached.
void ScoreBoard::ChangeCenterImage() {
    if (CenterInfo2) {
        CenterInfo2->gameObject().setActive(true);
        CenterInfo2->color = {1, 1, 1, 0};
    }
    if (HF_WIRED(CenterInfo)) CenterInfo->color = hf::Color::white();
    bChangeImage = true;
}

void ScoreBoard::StopImageReturn() {
    stopSequence(returnSequence_);
    returnSequence_ = 0;
}

void ScoreBoard::update() {
    if (!bChangeImage) return;
    // At 60 frames a second each frame takes about 0.067, so a fade lasts about 15 frames.
    CenterInfo_Alpha -= kFadePerSecond * engine().time().deltaTime;
    if (HF_WIRED(CenterInfo)) CenterInfo->color.a = CenterInfo_Alpha;
    if (HF_WIRED(CenterInfo2)) CenterInfo2->color.a = 1.0f - CenterInfo_Alpha;
    if (CenterInfo_Alpha > 0) return;
    bChangeImage = false;
    if (HF_WIRED(CenterInfo)) CenterInfo->color.a = 1.0f;
    if (CenterInfo2) {
        CenterInfo2->color.a = 0.0f;
        // The picture moves to the front before the upper image is hidden, so the panel shows the
        // same picture throughout.
        if (HF_WIRED(CenterInfo)) CenterInfo->setSprite(CenterInfo2->sprite());
        CenterInfo2->gameObject().setActive(false);
    }
    CenterInfo_Alpha = 1.0f;
    if (!bIsFinish) returnSequence_ = startSequence(returnToTarget());
}

hf::Sequence ScoreBoard::returnToTarget() {
    co_await hf::waitSeconds(kHoldSeconds);
    // The wait is over, so the handle no longer stands for a return that could be stopped.
    returnSequence_ = 0;
    bIsFinish = true;
    bIsGoal = false;
    if (HF_WIRED(CenterInfo2)) CenterInfo2->setSprite(scoreboard_target);
    ChangeCenterImage();
}

}  // namespace game
