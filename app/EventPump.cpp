/*
 * Empties SDL's event queue on each poll and passes on what matters as engine input, focus notices
 * and viewport changes. Finger and mouse share one touch: either can start it only while neither
 * is down, so fingerDown_ and mouseDown_ are never both set. Positions go through toScreen(),
 * which relies on the viewport set by layout(), so layout() has to run before the first touch is
 * handled.
 */
#include "app/EventPump.h"

#include <SDL.h>

#include "app/Window.h"
#include "engine/core/Engine.h"

namespace app {

void EventPump::layout() {
    int dw = 0, dh = 0;
    window_.drawableSize(dw, dh);
    vp_ = hf::Letterbox::fit(dw, dh);
    engine_.input().setScreenSize({static_cast<float>(vp_.width), static_cast<float>(vp_.height)});
    // Stays set until resized() reads and clears it, so several size events in one poll give one
    // notice.
    resized_ = true;
}

// A window 400 points wide with 800 drawable pixels turns x = 100 into 200 before the letterbox
// mapping.
hf::Vec2 EventPump::toScreen(float windowX, float windowY) const {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    window_.windowSize(ww, wh);
    window_.drawableSize(dw, dh);
    // Window points to drawable pixels (high-DPI screens have more pixels than points).
    hf::Vec2 px{windowX * dw / static_cast<float>(ww), windowY * dh / static_cast<float>(wh)};
    return hf::Letterbox::windowToScreen(vp_, dh, px);
}

void EventPump::setFocus(bool focused) {
    // One switch away can bring several events, such as minimised and focus lost; the first alone
    // gets through.
    if (focused == focused_) return;
    focused_ = focused;
    if (!focused) {
        // The touch is cancelled before the engine hears of the focus loss. With the flags
        // cleared, later moves and releases of that press are ignored.
        if (fingerDown_ || mouseDown_) engine_.input().cancelTouch();
        fingerDown_ = mouseDown_ = false;
    }
    engine_.notifyFocus(focused);
}

bool EventPump::poll() {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            // The loop goes on after a quit, so events already waiting are still handled.
            case SDL_QUIT: open = false; break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED: layout(); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN: setFocus(false); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN: setFocus(true); break;
                    default: break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND: setFocus(false); break;
            case SDL_APP_DIDENTERFOREGROUND: setFocus(true); break;
            case SDL_KEYDOWN:
                // Holding Escape or Enter counts once, while Backspace below accepts key repeats.
                if (!e.key.repeat &&
                    (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK))
                    engine_.input().pressBack();
                if (e.key.keysym.scancode == SDL_SCANCODE_BACKSPACE) engine_.input().pressBackspace();
                if (!e.key.repeat &&
                    (e.key.keysym.scancode == SDL_SCANCODE_RETURN || e.key.keysym.scancode == SDL_SCANCODE_KP_ENTER))
                    engine_.input().pressEnter();
                break;
            case SDL_TEXTINPUT: engine_.input().typeText(e.text.text); break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                int ww = 1, wh = 1;
                window_.windowSize(ww, wh);
                // SDL gives finger positions as fractions of the window, so 0.5 in a window 400
                // wide is point 200.
                hf::Vec2 p = toScreen(e.tfinger.x * ww, e.tfinger.y * wh);
                // Further fingers are ignored, and one still down when the first lifts does not
                // take over; it must press again.
                if (e.type == SDL_FINGERDOWN && !fingerDown_ && !mouseDown_) {
                    fingerDown_ = true;
                    fingerId_ = e.tfinger.fingerId;
                    engine_.input().fingerDown(p);
                } else if (fingerDown_ && e.tfinger.fingerId == fingerId_) {
                    if (e.type == SDL_FINGERUP) {
                        fingerDown_ = false;
                        engine_.input().fingerUp(p);
                    } else {
                        engine_.input().fingerMove(p);
                    }
                }
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
                // SDL also reports touches as mouse events under SDL_TOUCH_MOUSEID; skipping them
                // keeps one touch from arriving twice.
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !fingerDown_) {
                    mouseDown_ = true;
                    engine_.input().fingerDown(
                        toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                }
                break;
            case SDL_MOUSEMOTION:
                if (mouseDown_ && e.motion.which != SDL_TOUCH_MOUSEID)
                    engine_.input().fingerMove(
                        toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (mouseDown_ && e.button.button == SDL_BUTTON_LEFT) {
                    mouseDown_ = false;
                    engine_.input().fingerUp(toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                }
                break;
            default: break;
        }
    }
    return open;
}

}  // namespace app
