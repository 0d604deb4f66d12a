// The renderer's frame cache keeps what did not change between frames; every frame it shows
// must be the frame drawn whole: objects that move, vanish or come to rest, UI items that change,
// appear or go, all land as a renderer without the cache draws them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/DemoScene.h"
#include "engine/render/GlFixture.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/UiDrawList.h"

namespace {

// Pixels of two pictures of the same size whose colours differ by more than `steps` in a channel.
int pixelsApart(const hf::Picture& a, const hf::Picture& b, int steps) {
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    int apart = 0;
    for (std::size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
        int worst = 0;
        for (std::size_t k = 0; k < 3; ++k)
            worst = std::max(worst, std::abs(static_cast<int>(a.rgba[i + k]) - static_cast<int>(b.rgba[i + k])));
        if (worst > steps) ++apart;
    }
    return apart;
}

class FrameCacheTest : public render_test::GlFixture {
protected:
    void SetUp() override {
        GlFixture::SetUp();
        whole_ = std::make_unique<hf::GlRenderer>(engine_->resources());
        whole_->resize(720, 1280);
        whole_->setFrameCache(false);
    }
    void TearDown() override {
        whole_.reset();
        GlFixture::TearDown();
    }
    // One frame through the cached renderer and the same frame drawn whole: at most two rounding
    // steps apart (the software rasterizer's shaders for the cache's buffer and for the window's
    // round the lighting a little differently), but for a few pixels where a surface's mipmap
    // level is all but halfway between two and the two shaders round its choice apart.
    void expectSameFrame(const hf::UiDrawList& ui, const std::string& what) {
        engine_->frame(1.0f / 60.0f);
        hf::Picture cached = draw(ui);
        whole_->render(engine_->scene(), ui);
        hf::Picture full = whole_->readPixels();
        EXPECT_LE(pixelsApart(cached, full, 2), kLevelSeamPixels) << what;
    }
    static constexpr int kLevelSeamPixels = 16;
    std::unique_ptr<hf::GlRenderer> whole_;
};

hf::UiSprite sprite(const std::string& path, hf::UiBox rect, hf::Vec4 color = {1, 1, 1, 1}) {
    hf::UiSprite s;
    s.sprite = path;
    s.rect = rect;
    s.color = color;
    return s;
}

hf::UiText label(const std::string& text, hf::UiBox rect) {
    hf::UiText t;
    t.text = text;
    t.rect = rect;
    t.fontSize = 40;
    t.outline = {0, 0, 0, 1};
    t.outlineSize = 3;
    return t;
}

TEST_F(FrameCacheTest, FlatFramesMatchTheWholeFrameThroughEveryChange) {
    struct Step {
        const char* what;
        std::function<void(hf::UiDrawList&)> build;
    };
    const hf::UiBox screen{0, 0, 720, 1280};
    auto base = [&](hf::UiDrawList& ui, float iconX, const std::string& counter) {
        ui.sprite(sprite("UI/0_main/bg_main", screen));
        ui.sprite(sprite("UI/kit/panel", {100, 300, 520, 400}));
        ui.sprite(sprite("UI/kit/icon_coin", {iconX, 500, 96, 96}));
        ui.text(label(counter, {200, 800, 320, 80}));
    };
    const std::vector<Step> steps = {
        {"first frame", [&](hf::UiDrawList& ui) { base(ui, 120, "1,000"); }},
        {"unchanged", [&](hf::UiDrawList& ui) { base(ui, 120, "1,000"); }},
        {"a picture moves", [&](hf::UiDrawList& ui) { base(ui, 400, "1,000"); }},
        {"a text changes to a wider one", [&](hf::UiDrawList& ui) { base(ui, 400, "1,000,000"); }},
        {"a dimmed popup opens over everything",
         [&](hf::UiDrawList& ui) {
             base(ui, 400, "1,000,000");
             ui.sprite(sprite("", screen, {0, 0, 0, 0.6f}));
             ui.sprite(sprite("UI/kit/panel", {60, 400, 600, 500}));
         }},
        {"a turned picture in the popup",
         [&](hf::UiDrawList& ui) {
             base(ui, 400, "1,000,000");
             ui.sprite(sprite("", screen, {0, 0, 0, 0.6f}));
             ui.sprite(sprite("UI/kit/panel", {60, 400, 600, 500}));
             hf::UiSprite glow = sprite("UI/kit/glow", {260, 560, 200, 200});
             glow.rotation = 30;
             ui.sprite(glow);
         }},
        {"the popup closes", [&](hf::UiDrawList& ui) { base(ui, 400, "1,000,000"); }},
        {"an item in the middle goes",
         [&](hf::UiDrawList& ui) {
             ui.sprite(sprite("UI/0_main/bg_main", screen));
             ui.sprite(sprite("UI/kit/icon_coin", {400, 500, 96, 96}));
             ui.text(label("1,000,000", {200, 800, 320, 80}));
         }},
        {"nothing left", [](hf::UiDrawList&) {}},
    };
    for (const Step& step : steps) {
        hf::UiDrawList ui;
        step.build(ui);
        expectSameFrame(ui, step.what);
    }
}

TEST_F(FrameCacheTest, SceneFramesMatchTheWholeFrameAsObjectsMoveRestAndVanish) {
    hf::DemoScene::build(engine_->scene(), 1);
    hf::UiDrawList hud;
    hud.sprite(sprite("UI/kit/icon_pause", {20, 1160, 100, 100}));
    hf::GameObject* ball = engine_->scene().find("Ball");
    hf::GameObject* board = engine_->scene().find("Backboard");
    ASSERT_TRUE(ball && board);

    // Long enough still for the cache to take everything.
    for (int i = 0; i < hf::GlRenderer::kSettleFrames + 2; ++i) expectSameFrame(hud, "still");
    EXPECT_TRUE(renderer_->frameCacheInUse());

    for (int i = 0; i < 5; ++i) {
        ball->transform().setLocalPosition(hf::DemoScene::kBall + hf::Vec3{0.4f * static_cast<float>(i), 0, 0});
        expectSameFrame(hud, "the ball flies, frame " + std::to_string(i));
    }
    for (int i = 0; i < hf::GlRenderer::kSettleFrames + 2; ++i) expectSameFrame(hud, "the ball rests again");

    board->setActive(false);
    expectSameFrame(hud, "the backboard is hidden");
    board->setActive(true);
    expectSameFrame(hud, "the backboard is back");
    board->getComponent<hf::MeshRenderer>()->material.color = {1, 0.2f, 0.2f, 1};
    expectSameFrame(hud, "the backboard turns red");

    hf::GameObject* cam = engine_->scene().find("Main Camera");
    ASSERT_TRUE(cam);
    cam->transform().setLocalPosition({0, 7.5f, -24.0f});
    expectSameFrame(hud, "the camera moves");
    expectSameFrame(hud, "the camera stays");
}

}  // namespace
