#pragma once
// Input: the first touch (position in screen pixels, origin bottom-left; phase; movement since
// the last frame) and the back key, as the game reads them. The desktop program and the tests
// feed raw finger state; beginFrame() turns it into this frame's phases.

#include <string>

#include "engine/core/Math.h"

namespace hf {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vec2 position;       // pixels, origin bottom-left
    Vec2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // Feeding side (app, tests): the finger's state as of now. Several calls before one frame
    // keep the last position; a press and release within one frame still shows as Began then
    // Ended over two frames, and a press with moves before one frame as Began at the press
    // point, then Moved.
    void fingerDown(Vec2 position);
    void fingerMove(Vec2 position);
    void fingerUp(Vec2 position);
    void cancelTouch();
    void pressBack() { backPending_ = true; }
    // Text typed (UTF-8) and the two editing keys, for a text field on screen.
    void typeText(const std::string& utf8) { typedPending_ += utf8; }
    void pressBackspace() { typedPending_ += kBackspace; }
    void pressEnter() { enterPending_ = true; }
    static constexpr char kBackspace = '\b';

    // Frame step 1: derive this frame's touch and key state.
    void beginFrame();

    // Reading side (components).
    int touchCount() const { return hasTouch_ ? 1 : 0; }
    const Touch& touch(int index) const;
    bool backKey() const { return backDown_; }
    // The back key for one handler: true once in a frame where it was pressed, then false, so a
    // popup that closes on it and the screen beneath do not both answer the same press.
    bool takeBack() {
        const bool down = backDown_ && !backTaken_;
        backTaken_ = backTaken_ || down;
        return down;
    }
    // This frame's typed text in the order typed, kBackspace where backspace was pressed; enter.
    const std::string& typedText() const { return typed_; }
    bool enterPressed() const { return enter_; }

    // UI buttons see touches first: a touch that began on an active button belongs to the UI for
    // its whole life, and the game's own touch handling leaves it alone.
    bool touchOwnedByUI() const { return hasTouch_ && ownedByUI_; }
    void setTouchOwnedByUI(bool owned) { ownedByUI_ = owned; }

    // Screen size in pixels (set by the app from the window; 720x1280 headless).
    Vec2 screenSize() const { return screen_; }
    void setScreenSize(Vec2 size) { screen_ = size; }

private:
    Touch touch_;
    bool hasTouch_ = false;
    bool ownedByUI_ = false;
    bool rawDown_ = false;
    bool rawWasDown_ = false;  // the finger was down as of the last frame
    bool releasePending_ = false;
    bool pressPending_ = false;
    bool cancelPending_ = false;
    Vec2 rawPos_;
    Vec2 pressPos_;  // where the pending press went down
    Vec2 lastPos_;
    bool backPending_ = false;
    bool backDown_ = false;
    bool backTaken_ = false;
    std::string typedPending_, typed_;
    bool enterPending_ = false, enter_ = false;
    Vec2 screen_{720, 1280};
};

}  // namespace hf
