#include "engine/input/Input.h"

namespace hf {

void Input::fingerDown(Vec2 position) {
    rawPos_ = position;
    if (!rawDown_ && !pressPending_) pressPos_ = position;
    if (!rawDown_) pressPending_ = true;
    rawDown_ = true;
}

void Input::fingerMove(Vec2 position) {
    if (rawDown_) rawPos_ = position;
}

void Input::fingerUp(Vec2 position) {
    if (!rawDown_ && !pressPending_) return;
    rawPos_ = position;
    rawDown_ = false;
    releasePending_ = true;
}

void Input::cancelTouch() {
    if (rawDown_ || pressPending_) cancelPending_ = true;
    rawDown_ = false;
}

void Input::beginFrame() {
    backDown_ = backPending_;
    backPending_ = false;
    backTaken_ = false;
    typed_.swap(typedPending_);
    typedPending_.clear();
    enter_ = enterPending_;
    enterPending_ = false;

    if (pressPending_) {
        // A new touch: Began this frame, even if it was already released (then Ended next frame).
        pressPending_ = false;
        hasTouch_ = true;
        touch_.fingerId = 0;
        touch_.phase = TouchPhase::Began;
        ownedByUI_ = false;  // the UI claims it again if it began on a button
        // Began where the finger went down, even when it moved on before this frame (a slow
        // frame gets the press and the first moves together): the moves show as next frame's
        // Moved, so a quick flick still starts on what was touched.
        touch_.position = pressPos_;
        touch_.deltaPosition = {};
        lastPos_ = pressPos_;
        rawWasDown_ = true;
        if (!rawDown_) {
            // Released before the frame saw it: report the end next frame.
            releasePending_ = true;
            rawDown_ = false;
        }
        return;
    }
    if (!rawWasDown_) {
        hasTouch_ = false;
        cancelPending_ = false;
        releasePending_ = false;
        return;
    }
    touch_.deltaPosition = rawPos_ - lastPos_;
    touch_.position = rawPos_;
    lastPos_ = rawPos_;
    if (cancelPending_) {
        touch_.phase = TouchPhase::Canceled;
        cancelPending_ = false;
        releasePending_ = false;
        rawWasDown_ = false;
    } else if (releasePending_ || !rawDown_) {
        touch_.phase = TouchPhase::Ended;
        releasePending_ = false;
        rawWasDown_ = false;
    } else {
        touch_.phase =
            (touch_.deltaPosition.x != 0 || touch_.deltaPosition.y != 0) ? TouchPhase::Moved : TouchPhase::Stationary;
    }
    hasTouch_ = true;
}

const Touch& Input::touch(int /*index*/) const {
    return touch_;
}

}  // namespace hf
