// The 9:16 game screen inside any window, and window points to game-screen pixels.

#include <gtest/gtest.h>

#include "engine/render/Letterbox.h"

namespace {

struct FitCase {
    int w, h;
    hf::Viewport expected;
};

TEST(Letterbox, FitsPortraitScreensIntoWindows) {
    const FitCase cases[] = {
        {720, 1280, {0, 0, 720, 1280}},     // exact
        {1440, 2560, {0, 0, 1440, 2560}},   // high-DPI drawable
        {1280, 1280, {280, 0, 720, 1280}},  // square: bars left and right
        {720, 2000, {0, 360, 720, 1280}},   // tall: bars top and bottom
        {1920, 1080, {656, 0, 608, 1080}},  // landscape monitor
    };
    for (const FitCase& c : cases) {
        hf::Viewport vp = hf::Letterbox::fit(c.w, c.h);
        EXPECT_EQ(vp.x, c.expected.x) << c.w << "x" << c.h;
        EXPECT_EQ(vp.y, c.expected.y) << c.w << "x" << c.h;
        EXPECT_EQ(vp.width, c.expected.width) << c.w << "x" << c.h;
        EXPECT_EQ(vp.height, c.expected.height) << c.w << "x" << c.h;
    }
}

TEST(Letterbox, MapsWindowPointsToBottomLeftScreenPixels) {
    hf::Viewport vp = hf::Letterbox::fit(1280, 1280);
    hf::Vec2 topLeft = hf::Letterbox::windowToScreen(vp, 1280, {280, 0});
    EXPECT_FLOAT_EQ(topLeft.x, 0);
    EXPECT_FLOAT_EQ(topLeft.y, 1280);
    hf::Vec2 bar = hf::Letterbox::windowToScreen(vp, 1280, {100, 640});
    EXPECT_LT(bar.x, 0);  // in the left bar, outside the game screen
    hf::Viewport half = hf::Letterbox::fit(360, 640);
    hf::Vec2 s = hf::Letterbox::referenceToScreen(half, {720, 1280});
    EXPECT_FLOAT_EQ(s.x, 360);
    EXPECT_FLOAT_EQ(s.y, 640);
    hf::Vec2 r = hf::Letterbox::screenToReference(half, s);
    EXPECT_FLOAT_EQ(r.x, 720);
}

}  // namespace
