#pragma once
// EventPump: turns SDL events into the engine's input and notices: the first finger (or the left
// mouse button as a finger) in game-screen pixels of the letterboxed viewport, Escape and the
// Android back key as back, focus lost/minimised and regained (reported once per change),
// window resizes, and the request to close.

#include "engine/render/Letterbox.h"

namespace hf {
class Engine;
}

namespace app {

class Window;

class EventPump {
public:
    EventPump(Window& window, hf::Engine& engine) : window_(window), engine_(engine) {}
    // Handles every pending event. Returns false when the window was closed.
    bool poll();
    // From now on only closing and resizing count (a replay in the window): no touches, keys or
    // focus changes reach the engine, nor the window's size as Input's screen size.
    void ignoreInput() { ignoreInput_ = true; }
    // Recomputes the viewport from the window (after a resize) and sets Input's screen size.
    void layout();
    const hf::Viewport& viewport() const { return vp_; }
    bool resized() {
        bool r = resized_;
        resized_ = false;
        return r;
    }

private:
    hf::Vec2 toScreen(float windowX, float windowY) const;  // window points to game-screen pixels
    void setFocus(bool focused);

    Window& window_;
    hf::Engine& engine_;
    hf::Viewport vp_;
    bool fingerDown_ = false;
    long long fingerId_ = 0;
    bool mouseDown_ = false;
    bool focused_ = true;
    bool resized_ = false;
    bool ignoreInput_ = false;
};

}  // namespace app
