// The GL renderer on Mesa through SDL's offscreen driver: the demo court lands where the camera
// math puts it, and the UI pass draws sprites, fills and text in reference pixels.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/platform/ImageDecode.h"
#include "engine/render/Camera.h"
#include "engine/render/GlFixture.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/UiDrawList.h"
#include "game/courts/DemoCourt.h"

namespace {

using render_test::at;
using render_test::Rgb;
using GlRendererTest = render_test::GlFixture;

TEST_F(GlRendererTest, DemoCourtAppearsWhereTheCameraPutsIt) {
    game::DemoCourt::build(engine_->scene(), 1);
    engine_->frame(1.0f / 60.0f);
    hf::Picture img = draw({});
    ASSERT_EQ(img.width, 720);
    ASSERT_EQ(img.height, 1280);
    hf::Camera* cam = hf::Camera::main(engine_->scene());
    ASSERT_NE(cam, nullptr);

    // The flying ball: orange leather, lit.
    hf::Vec3 ball = cam->worldToScreenPoint(game::DemoCourt::kBall);
    Rgb b = at(img, {ball.x, ball.y});
    EXPECT_GT(b.r, 120);
    EXPECT_GT(b.r, b.g + 30);
    EXPECT_GT(b.g, b.b);

    // The front of the rim: the orange band of the ring texture.
    hf::Vec3 rim = cam->worldToScreenPoint(game::DemoCourt::kRing + hf::Vec3{0, 0, -1.0f});
    bool orangeNear = false;
    for (int dy = -4; dy <= 4 && !orangeNear; ++dy) {
        Rgb c = at(img, {rim.x, rim.y + dy});
        orangeNear = c.r > 170 && c.g < 150 && c.b < 110;
    }
    EXPECT_TRUE(orangeNear) << "no rim colour at " << rim.x << "," << rim.y;

    // The floor: neither the clear colour nor black.
    hf::Vec3 floor = cam->worldToScreenPoint(game::DemoCourt::kFloorPoint + hf::Vec3{4, 0, -2});
    Rgb f = at(img, {floor.x, floor.y});
    EXPECT_FALSE(f.r == 102 && f.g == 153 && f.b == 229);
    EXPECT_GT(f.r + f.g + f.b, 60);

    // Above the backdrop's top edge only the clear colour shows... the backdrop fills the top.
    Rgb top = at(img, {360, 1270});
    EXPECT_GT(top.b, top.r);  // sky blue
}

TEST_F(GlRendererTest, UiPassDrawsSpritesFillsAndText) {
    hf::UiDrawList ui;
    hf::UiSprite red;
    red.rect = {100, 100, 200, 100};
    red.color = {1, 0, 0, 1};
    ui.sprite(red);
    hf::UiSprite half;
    half.rect = {100, 400, 400, 50};
    half.color = {0, 1, 0, 1};
    half.fill = hf::UiFill::Horizontal;
    half.fillAmount = 0.5f;
    ui.sprite(half);
    hf::UiText text;
    text.text = "SCORE 30";
    text.rect = {0, 800, 720, 100};
    text.fontSize = 80;
    text.color = {1, 1, 1, 1};
    ui.text(text);
    hf::Picture img = draw(ui);

    Rgb r = at(img, {200, 150});
    EXPECT_EQ(r.r, 255);
    EXPECT_EQ(r.g, 0);
    EXPECT_GT(at(img, {150, 425}).g, 250);  // inside the filled half
    EXPECT_LT(at(img, {450, 425}).g, 250);  // the empty half shows the background
    int white = 0;
    for (int x = 0; x < 720; ++x)
        for (int y = 800; y < 900; ++y) {
            Rgb c = at(img, {static_cast<float>(x), static_cast<float>(y)});
            if (c.r > 240 && c.g > 240 && c.b > 240) ++white;
        }
    EXPECT_GT(white, 500);
}

// A word far wider than its box (a long host name) and more lines than the box holds stay within
// the box and half a font size around it.
TEST_F(GlRendererTest, TextThatDoesNotFitItsBoxIsClippedToIt) {
    hf::UiDrawList ui;
    hf::UiText wide;
    wide.text = std::string(200, 'W');
    wide.rect = {260, 900, 200, 60};
    wide.fontSize = 40;
    wide.wrap = true;
    ui.text(wide);
    hf::UiText tall;
    std::string lines;
    for (int i = 0; i < 60; ++i) lines += "line\n";
    tall.text = lines;
    tall.rect = {260, 400, 200, 60};
    tall.fontSize = 40;
    ui.text(tall);
    hf::Picture img = draw(ui);
    auto inkAt = [&](float x, float y) {
        Rgb c = at(img, {x, y});
        return c.r > 128 && c.g > 128 && c.b > 128;
    };
    int inside = 0;
    for (float x = 260; x < 460; x += 2) inside += inkAt(x, 930) ? 1 : 0;
    EXPECT_GT(inside, 10);  // the text shows in its box
    for (float x = 0; x < 720; x += 2) {
        const bool nearBox = x >= 240 && x <= 480;
        if (!nearBox) {
            EXPECT_FALSE(inkAt(x, 930)) << "ink at x " << x;
        }
    }
    for (float y = 0; y < 1280; y += 2) {
        const bool nearBoxes = (y >= 380 && y <= 480) || (y >= 880 && y <= 980);
        if (!nearBoxes) {
            EXPECT_FALSE(inkAt(360, y)) << "ink at y " << y;
        }
    }
}

TEST_F(GlRendererTest, RuntimePicturesAndNineSlices) {
    // 16x16: a red 4-pixel frame around green.
    auto frame = std::make_shared<hf::Picture>();
    frame->width = frame->height = 16;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            bool edge = x < 4 || y < 4 || x >= 12 || y >= 12;
            frame->rgba.insert(frame->rgba.end(), {std::uint8_t(edge ? 255 : 0), std::uint8_t(edge ? 0 : 255), 0, 255});
        }
    hf::UiDrawList ui;
    hf::UiSprite stretched;
    stretched.picture = frame;
    stretched.rect = {100, 100, 200, 100};
    ui.sprite(stretched);
    hf::UiSprite sliced = stretched;
    sliced.rect = {100, 400, 200, 100};
    sliced.slice = 4;
    ui.sprite(sliced);
    hf::Picture img = draw(ui);
    EXPECT_GT(at(img, {120, 150}).r, 200);  // stretched: the frame is 50 pixels wide
    Rgb inside = at(img, {120, 450});       // sliced: the frame stays 4 pixels wide
    EXPECT_GT(inside.g, 200);
    EXPECT_LT(inside.r, 60);
    EXPECT_GT(at(img, {101, 450}).r, 200);
}

TEST_F(GlRendererTest, RadialFillRunsClockwiseFromTheTop) {
    hf::UiDrawList ui;
    hf::UiSprite clock;
    clock.rect = {160, 440, 400, 400};
    clock.color = {0, 0, 1, 1};
    clock.fill = hf::UiFill::Radial360;
    clock.fillAmount = 0.25f;
    ui.sprite(clock);
    hf::Picture img = draw(ui);
    EXPECT_GT(at(img, {460, 740}).b, 250);  // upper right quarter: filled
    EXPECT_LT(at(img, {260, 740}).b, 250);  // upper left: not yet
    EXPECT_LT(at(img, {460, 540}).b, 250);  // lower right: not yet
    EXPECT_GT(renderer_->measureText("A long line of words to wrap", 40, false, 200).y,
              renderer_->measureText("A long line of words to wrap", 40, false).y * 2);
}

TEST_F(GlRendererTest, LetterboxedWindowKeepsTheGameScreenAt9By16) {
    renderer_->resize(1280, 1280);
    hf::Viewport vp = renderer_->viewport();
    EXPECT_EQ(vp.width, 720);
    EXPECT_EQ(vp.height, 1280);
    EXPECT_EQ(vp.x, 280);
    hf::Picture img = draw({});
    EXPECT_EQ(img.width, 720);
}

TEST_F(GlRendererTest, ScreenshotRoundTripsThroughPng) {
    game::DemoCourt::build(engine_->scene(), 4);
    engine_->frame(1.0f / 60.0f);
    hf::Picture img = draw({});
    auto file = dir_.path() / "shot.png";
    ASSERT_TRUE(hf::ImageDecode::savePng(img, file));
    hf::Picture back = hf::ImageDecode::load(file);
    ASSERT_EQ(back.width, img.width);
    ASSERT_EQ(back.height, img.height);
    EXPECT_EQ(back.rgba, img.rgba);
}

}  // namespace
