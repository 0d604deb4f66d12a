#pragma once
// Letterbox: fits the 9:16 portrait game screen into a window (pixels), centred, with bars on
// the long side, and maps window points (origin top-left, as SDL reports them) to game-screen
// pixels (origin bottom-left, as Input takes them) and to 720x1280 reference pixels.

#include "engine/core/Math.h"

namespace hf {

struct Viewport {
    int x = 0, y = 0;  // lower-left corner in window pixels, GL convention (origin bottom-left)
    int width = 720, height = 1280;
};

class Letterbox {
public:
    static constexpr float kAspect = 9.0f / 16.0f;  // width over height

    static Viewport fit(int windowWidth, int windowHeight);
    // A window point (origin top-left, y down) in game-screen pixels (origin bottom-left);
    // points in the bars fall outside 0..size.
    static Vec2 windowToScreen(const Viewport& vp, int windowHeight, Vec2 window);
    // Reference pixels (720x1280) to game-screen pixels of the viewport, and back.
    static Vec2 referenceToScreen(const Viewport& vp, Vec2 reference);
    static Vec2 screenToReference(const Viewport& vp, Vec2 screen);
};

}  // namespace hf
