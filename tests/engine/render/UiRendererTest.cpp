// The scene's UI tree drawn through the GL renderer: pictures, fills and texts land at their
// rectangles; hidden objects and disabled pictures draw nothing; canvases and siblings stack in
// hit-testing order.

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/GlFixture.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using render_test::at;
using render_test::Rgb;

// Builds UI trees in the engine's scene and turns them into a picture in two steps: collect fills
// a draw list from the scene, then draw renders that list. Tests that check only order, count or
// geometry stop after the first step and read the list itself.
class UiRendererTest : public render_test::GlFixture {
protected:
    hf::Scene& scene() { return engine_->scene(); }
    hf::GameObject& canvas(int sortOrder = 0) {
        hf::GameObject& o = scene().createObject("Canvas");
        o.addComponent<hf::Canvas>().setSortOrder(sortOrder);
        return o;
    }
    // An element whose rectangle is `min`..`min + size` on the canvas.
    hf::GameObject& element(hf::GameObject& parent, const char* name, hf::Vec2 min, hf::Vec2 size) {
        hf::GameObject& o = scene().createObject(name, &parent);
        auto& rt = o.addComponent<hf::RectTransform>();
        // Anchors and pivot all sit in the lower-left corner, so `min` counts from the parent's
        // lower-left corner. It equals canvas coordinates only when the parent is the canvas or
        // starts at its origin.
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = min;
        rt.sizeDelta = size;
        return o;
    }
    hf::Image& colour(hf::GameObject& parent, const char* name, hf::Vec2 min, hf::Vec2 size, hf::Color c) {
        auto& img = element(parent, name, min, size).addComponent<hf::Image>();
        img.color = c;
        return img;
    }
    hf::Picture drawScene() {
        hf::UiDrawList ui;
        hf::UiRenderer::collect(scene(), ui);
        return draw(ui);
    }
};

TEST_F(UiRendererTest, SpriteFillAndTextLandInTheirRects) {
    hf::GameObject& c = canvas();
    // The backdrop fills the whole canvas with black and is created first, so it lies under its
    // siblings and a spot that no other element paints reads as zero.
    colour(c, "Back", {0, 0}, {720, 1280}, hf::Color::black());
    auto& button = element(c, "Button", {100, 900}, {320, 120}).addComponent<hf::Image>();
    button.setSprite("UI/kit/button_green");
    // Fails here when the picture cannot be found, which is easier to read than the colour
    // mismatch that would follow.
    EXPECT_TRUE(button.hasNaturalSize());
    hf::Image& bar = colour(c, "Bar", {100, 500}, {400, 60}, {1, 0, 0, 1});
    bar.type = hf::Image::Type::Filled;
    bar.setFillAmount(0.5f);
    auto& label = element(c, "Label", {0, 200}, {720, 120}).addComponent<hf::Text>("SCORE 30");
    label.fontSize = 80;
    label.color = hf::Color::white();
    hf::Picture img = drawScene();

    Rgb g = at(img, {260, 940});  // the green button's body
    EXPECT_GT(g.g, 120);
    EXPECT_GT(g.g, g.r + 40);
    EXPECT_LT(at(img, {90, 960}).g, 10);  // left of it: the black backdrop
    // Half of the 400 px bar is filled, so red covers x 100 to 300. Both samples lie inside the
    // bar's rectangle: 150 in the filled half, 450 in the empty one.
    Rgb filled = at(img, {150, 530}), empty = at(img, {450, 530});
    EXPECT_EQ(filled.r, 255);
    EXPECT_EQ(empty.r, 0);
    int inside = 0, outside = 0;
    // The scan takes in 50 rows below and 50 rows above the label's rectangle (y 200 to 320), so
    // text that is shifted or too tall shows up as outside pixels. Every second column is enough
    // for a count.
    for (int y = 150; y < 370; ++y)
        for (int x = 0; x < 720; x += 2) {
            Rgb p = at(img, {static_cast<float>(x), static_cast<float>(y)});
            // The conditional yields one of the two counters itself, and the increment applies to
            // that one.
            if (p.r > 200 && p.g > 200 && p.b > 200) (y >= 200 && y < 320 ? inside : outside)++;
        }
    EXPECT_GT(inside, 300);
    EXPECT_EQ(outside, 0);
}

TEST_F(UiRendererTest, HiddenObjectsAndDisabledImagesDrawNothing) {
    hf::GameObject& c = canvas();
    colour(c, "Back", {0, 0}, {720, 1280}, hf::Color::black());
    hf::Image& off = colour(c, "Off", {100, 100}, {200, 200}, {1, 0, 0, 1});
    // First of three ways to be hidden: a disabled component on an active object. The panel below
    // is an inactive parent whose children stay active themselves, and the last case switches off
    // a whole canvas.
    off.setEnabled(false);
    hf::GameObject& panel = element(c, "Panel", {400, 100}, {200, 200});
    colour(panel, "Inside", {400, 100}, {200, 200}, {0, 1, 0, 1});
    auto& t = element(panel, "Caption", {400, 100}, {200, 200}).addComponent<hf::Text>("HIDDEN");
    t.color = hf::Color::white();
    panel.setActive(false);
    hf::GameObject& other = canvas(1);
    colour(other, "OnHiddenCanvas", {100, 700}, {200, 200}, {0, 0, 1, 1});
    other.setActive(false);

    hf::UiDrawList ui;
    hf::UiRenderer::collect(scene(), ui);
    EXPECT_EQ(ui.items().size(), 1u);  // the backdrop only
    hf::Picture img = draw(ui);
    for (hf::Vec2 p : {hf::Vec2{200, 200}, hf::Vec2{500, 200}, hf::Vec2{200, 800}}) {
        Rgb px = at(img, p);
        EXPECT_EQ(px.r + px.g + px.b, 0) << p.x << "," << p.y;
    }
}

TEST_F(UiRendererTest, CanvasesBySortOrderSiblingsInOrderAndTurnsAboutThePivot) {
    // The canvas with the higher sort order is created first, so it can come last in the list only
    // through its sort order.
    hf::GameObject& top = canvas(2);
    colour(top, "Top", {0, 0}, {10, 10}, {0, 0, 1, 1});
    hf::GameObject& low = canvas(0);
    hf::Image& parent = colour(low, "Parent", {0, 0}, {10, 10}, {1, 0, 0, 1});
    colour(parent.gameObject(), "Child", {0, 0}, {10, 10}, {1, 1, 0, 1});
    colour(low, "Sibling", {0, 0}, {10, 10}, {0, 1, 0, 1});
    hf::Image& turned = colour(low, "Turned", {100, 100}, {200, 50}, {1, 1, 1, 1});
    turned.transform().setLocalEulerAngles({0, 0, 90});  // about its lower-left pivot

    hf::UiDrawList ui;
    hf::UiRenderer::collect(scene(), ui);
    // Stops the test on a wrong count, because the loops below index five items.
    ASSERT_EQ(ui.items().size(), 5u);
    const hf::Vec4 order[] = {{1, 0, 0, 1}, {1, 1, 0, 1}, {0, 1, 0, 1}, {1, 1, 1, 1}, {0, 0, 1, 1}};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(ui.items()[i].sprite.color.x, order[i].x) << i;
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(ui.items()[i].sprite.color.z, order[i].z) << i;
    // The lower canvas gives the first four items, parent before child before later siblings, so
    // index 3 is the turned picture.
    const hf::UiSprite& s = ui.items()[3].sprite;
    // The centre starts (100, 25) away from the pivot, and a quarter turn makes that offset (-25,
    // 100).
    EXPECT_NEAR(s.rotation, 90, 1e-3);
    // Turned a quarter counter-clockwise about (100, 100): the centre moves from (200, 125) to (75, 200).
    EXPECT_NEAR(s.rect.x + s.rect.w / 2, 75, 1e-3);
    EXPECT_NEAR(s.rect.y + s.rect.h / 2, 200, 1e-3);
}

}  // namespace
