/*
 * Picks the largest 9:16 viewport that fits the window and converts points by shifting to its
 * corner or by scaling between its size and 720x1280.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace hf {

// Sizes below 1 count as 1, which avoids dividing by zero. A 1000x1000 window is wider than 9:16,
// so height stays 1000, width rounds 562.5 up to 563 and x is 437 / 2 = 218.
Viewport Letterbox::fit(int windowWidth, int windowHeight) {
    Viewport vp;
    windowWidth = std::max(windowWidth, 1);
    windowHeight = std::max(windowHeight, 1);
    if (static_cast<float>(windowWidth) / windowHeight > kAspect) {
        vp.height = windowHeight;
        vp.width = std::max(1, static_cast<int>(std::lround(windowHeight * kAspect)));
    } else {
        vp.width = windowWidth;
        vp.height = std::max(1, static_cast<int>(std::lround(windowWidth / kAspect)));
    }
    vp.x = (windowWidth - vp.width) / 2;
    vp.y = (windowHeight - vp.height) / 2;
    return vp;
}

Vec2 Letterbox::windowToScreen(const Viewport& vp, int windowHeight, Vec2 window) {
    float glY = static_cast<float>(windowHeight) - window.y;
    return {window.x - static_cast<float>(vp.x), glY - static_cast<float>(vp.y)};
}

Vec2 Letterbox::referenceToScreen(const Viewport& vp, Vec2 reference) {
    return {reference.x * vp.width / 720.0f, reference.y * vp.height / 1280.0f};
}

Vec2 Letterbox::screenToReference(const Viewport& vp, Vec2 screen) {
    return {screen.x * 720.0f / std::max(vp.width, 1), screen.y * 1280.0f / std::max(vp.height, 1)};
}

}  // namespace hf
