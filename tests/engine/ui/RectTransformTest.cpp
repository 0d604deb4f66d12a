// Layout of UI rectangles: anchors, pivot, nesting, scale and edge offsets, and the canvas's
// letterboxed mapping to the screen.

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

using hf::UiRect;
using hf::Vec2;

// Compares with a small tolerance because the layout is computed in floats; `min` is the
// lower-left corner, with y pointing up.
void expectRect(const UiRect& r, Vec2 min, Vec2 size) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, min.y, 1e-3f);
    EXPECT_NEAR(r.size.x, size.x, 1e-3f);
    EXPECT_NEAR(r.size.y, size.y, 1e-3f);
}

struct RectTransformTest : ui_test::UiFixture {};

TEST_F(RectTransformTest, PointAnchorsPlaceByPivotAndPosition) {
    auto& root = canvas();
    auto& rt = element(root, "A", {10, -20}, {100, 50});
    // The default anchors and pivot are centred, so the element's middle is (360 + 10, 640 - 20)
    // and half its size is taken off to reach the corner.
    expectRect(rt.rect(), {360 + 10 - 50, 640 - 20 - 25}, {100, 50});
    rt.pivot = {0, 1};  // upper-left corner at the anchored point
    expectRect(rt.rect(), {370, 620 - 50}, {100, 50});
    // The anchor moves to (720, 0) and the offset still applies, so the upper-left corner lands at
    // (730, -20). Layout does not clamp an element to its canvas.
    rt.anchorMin = rt.anchorMax = {1, 0};  // lower-right corner of the canvas
    expectRect(rt.rect(), {730, -20 - 50}, {100, 50});
}

TEST_F(RectTransformTest, StretchAnchorsFollowTheParent) {
    auto& root = canvas();
    // With the anchors set apart below, sizeDelta is added to the span between them: 720 - 40 =
    // 680 wide and 1280 - 100 = 1180 high.
    auto& rt = element(root, "Panel", {0, 0}, {-40, -100});  // 20 px in from each side, 50 top/bottom
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    expectRect(rt.rect(), {20, 50}, {680, 1180});
    EXPECT_EQ(rt.offsetMin(), (Vec2{20, 50}));
    EXPECT_EQ(rt.offsetMax(), (Vec2{-20, -50}));
    rt.setOffsetMin({30, 60});  // moves the lower-left edges only
    expectRect(rt.rect(), {30, 60}, {670, 1170});
    EXPECT_EQ(rt.offsetMax(), (Vec2{-20, -50}));
    // The upper-right corner goes to (710, 1270) while the lower-left stays at (30, 60), which
    // leaves 680 x 1210.
    rt.setOffsetMax({-10, -10});
    expectRect(rt.rect(), {30, 60}, {680, 1210});
}

TEST_F(RectTransformTest, NestedElementsLayOutInTheirParentAndInheritScale) {
    auto& root = canvas();
    auto& panel = element(root, "Panel", {0, 0}, {400, 200});  // x 160..560, y 540..740
    auto& child = element(panel.gameObject(), "Child", {0, 0}, {0, 0});
    child.anchorMin = {0.5f, 0};
    child.anchorMax = {1, 1};  // the right half of the panel
    expectRect(child.rect(), {360, 540}, {200, 200});
    expectRect(child.worldRect(), {360, 540}, {200, 200});

    // rect() ignores scale and worldRect() applies that of the element and its ancestors. The
    // child's x range 360 to 560 shrinks towards 360 and ends at 460; its y range 540 to 740
    // doubles about 640 to 440 to 840.
    panel.transform().setLocalScale({0.5f, 2, 1});     // about the panel's centre (360, 640)
    expectRect(child.rect(), {360, 540}, {200, 200});  // layout space unchanged
    expectRect(child.worldRect(), {360, 440}, {100, 400});
    expectRect(panel.worldRect(), {260, 440}, {200, 400});
    EXPECT_NEAR(child.worldRect().center().x, 410, 1e-3f);

    // The child's pivot now lies at x 410 in the world, so its 100 px width doubles to 310 to 510.
    child.transform().setLocalScale({2, 1, 1});  // the child's own scale about its pivot
    expectRect(child.worldRect(), {310, 440}, {200, 400});
}

TEST_F(RectTransformTest, ObjectsWithoutRectTransformPassTheirParentThrough) {
    auto& root = canvas();
    auto& panel = element(root, "Panel", {100, 0}, {200, 200});
    auto& group = scene().createObject("Group", &panel.gameObject());  // plain object in between
    auto& leaf = element(group, "Leaf", {0, 0}, {50, 50});
    leaf.anchorMin = leaf.anchorMax = {0, 0};
    // The leaf is anchored to the panel's lower-left corner (360, 540), as if the group between
    // them were absent.
    expectRect(leaf.worldRect(), {360 - 25, 540 - 25}, {50, 50});
    EXPECT_EQ(leaf.parentRect(), &panel);
    EXPECT_EQ(leaf.canvas(), root.getComponent<hf::Canvas>());
}

// A screen size with the viewport expected for it: origin in screen pixels, scale in screen pixels
// per reference pixel.
struct LetterboxCase {
    Vec2 screen;
    Vec2 origin;
    float scale;
};

class LetterboxTest : public ui_test::UiFixture, public ::testing::WithParamInterface<LetterboxCase> {};

TEST_P(LetterboxTest, ReferenceRectangleIsCentredAt9By16) {
    const LetterboxCase& c = GetParam();
    engine.input().setScreenSize(c.screen);
    auto& cv = *canvas().getComponent<hf::Canvas>();
    hf::Canvas::Viewport v = cv.viewport();
    EXPECT_NEAR(v.scale, c.scale, 1e-5f);
    EXPECT_NEAR(v.origin.x, c.origin.x, 1e-3f);
    EXPECT_NEAR(v.origin.y, c.origin.y, 1e-3f);
    EXPECT_NEAR(v.size.x / v.size.y, 9.0f / 16.0f, 1e-5f);
    // The corners map both ways.
    Vec2 top = cv.referenceToScreen({720, 1280});
    EXPECT_NEAR(top.x, c.origin.x + 720 * c.scale, 1e-3f);
    EXPECT_NEAR(top.y, c.origin.y + 1280 * c.scale, 1e-3f);
    // The round trip shows that the two mappings are inverses, also when bars shift the origin.
    Vec2 back = cv.screenToReference(cv.referenceToScreen({123, 456}));
    EXPECT_NEAR(back.x, 123, 1e-3f);
    EXPECT_NEAR(back.y, 456, 1e-3f);
}

// The scale is the smaller of width / 720 and height / 1280, and the spare space is split evenly.
// For 1080 x 2400 that is min(1.5, 1.875) = 1.5, so the picture is 1920 high with bars of 240 px
// above and below.
INSTANTIATE_TEST_SUITE_P(Screens, LetterboxTest,
                         ::testing::Values(LetterboxCase{{720, 1280}, {0, 0}, 1.0f},
                                           LetterboxCase{{1920, 1080}, {(1920 - 607.5f) / 2, 0}, 1080.0f / 1280},
                                           LetterboxCase{{1080, 2400}, {0, (2400 - 1920.0f) / 2}, 1.5f},
                                           LetterboxCase{{360, 640}, {0, 0}, 0.5f}));

}  // namespace
