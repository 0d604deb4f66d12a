// What the GL renderer lets go of, so a long run holds only what its screens show: the pictures
// a new scene does not draw, texts no longer drawn, runtime pictures whose owner dropped them,
// and the rendered text pixels once they are uploaded; and a picture's mipmap chain, made only
// once it is shown smaller than itself.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/render/GlFixture.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UiDrawList.h"

namespace {

using GlRendererRelease = render_test::GlFixture;

hf::UiDrawList spriteList(const std::string& path, hf::UiBox rect = {0, 0, 200, 200}) {
    hf::UiDrawList ui;
    hf::UiSprite s;
    s.sprite = path;
    s.rect = rect;
    ui.sprite(s);
    return ui;
}

hf::UiDrawList textList(const std::vector<std::string>& texts) {
    hf::UiDrawList ui;
    float y = 100;
    for (const std::string& t : texts) {
        hf::UiText text;
        text.text = t;
        text.rect = {0, y, 720, 80};
        text.fontSize = 40;
        text.color = {1, 1, 1, 1};
        text.outline = {0, 0, 0, 1};
        text.outlineSize = 2;
        ui.text(text);
        y += 100;
    }
    return ui;
}

TEST_F(GlRendererRelease, NewSceneReleasesThePicturesItDoesNotDraw) {
    engine_->scenes().registerScene(1, "first", [](hf::Scene&) {});
    engine_->scenes().registerScene(2, "second", [](hf::Scene&) {});
    engine_->scenes().loadNow(1);
    for (int i = 0; i < 5; ++i) {
        hf::UiDrawList ui = spriteList("UI/0_main/bg_main");
        hf::UiSprite kept;
        kept.sprite = "UI/kit/panel_dark";
        kept.rect = {0, 300, 100, 100};
        ui.sprite(kept);
        draw(ui);
    }
    ASSERT_EQ(renderer_->textures().size(), 2u);
    engine_->scenes().loadNow(2);
    for (long long i = 0; i <= hf::GlRenderer::kReleaseAfterFrames; ++i)
        renderer_->render(engine_->scene(), spriteList("UI/kit/panel_dark"));
    EXPECT_EQ(renderer_->textures().size(), 1u);  // the picture both scenes draw stays loaded
}

TEST_F(GlRendererRelease, MipmapChainOnlyForPicturesShownSmaller) {
    const std::string path = "UI/kit/panel_dark";  // 512x512
    draw(spriteList(path, {0, 0, 512, 512}));
    hf::Texture* tex = renderer_->textures().get(path, false);
    ASSERT_NE(tex, nullptr);
    EXPECT_FALSE(tex->hasMipmaps()) << "drawn at its own size";
    draw(spriteList(path, {0, 500, 600, 700}));
    EXPECT_FALSE(tex->hasMipmaps()) << "drawn larger";
    draw(spriteList(path, {0, 0, 256, 256}));
    EXPECT_TRUE(tex->hasMipmaps()) << "drawn smaller";
    EXPECT_EQ(renderer_->textures().get(path, false), tex);  // the same texture, now with its chain
}

TEST_F(GlRendererRelease, TextsNoLongerDrawnAreReleasedAndUploadedPixelsNotKept) {
    draw(textList({"0:45", "SCORE 30"}));
    EXPECT_EQ(renderer_->textTextureCount(), 4u);  // each text and its outline
    EXPECT_EQ(renderer_->text().cachedCount(), 0u) << "the rasterizer still holds uploaded pixels";
    // A clock's seconds: each shown once, then never again; the score stays.
    const long long frames = hf::GlRenderer::kTextKeepFrames + 2 * hf::GlRenderer::kTextSweepFrames;
    for (long long f = 0; f < frames; ++f)
        renderer_->render(engine_->scene(), textList({"0:" + std::to_string(44 - f / 60 % 45), "SCORE 30"}));
    // The score, and at most the clock's last three seconds, remain.
    EXPECT_LE(renderer_->textTextureCount(), 2u + 2u * 3u);
    EXPECT_EQ(renderer_->text().cachedCount(), 0u);
    hf::Picture shot = draw(textList({"SCORE 30"}));
    EXPECT_FALSE(shot.empty());
}

TEST_F(GlRendererRelease, RuntimePictureTextureGoesWithItsPicture) {
    auto picture = std::make_shared<hf::Picture>();
    picture->width = picture->height = 8;
    picture->rgba.assign(8 * 8 * 4, 200);
    hf::UiDrawList ui;
    hf::UiSprite s;
    s.picture = picture;
    s.rect = {0, 0, 100, 100};
    ui.sprite(s);
    draw(ui);
    EXPECT_EQ(renderer_->pictureTextureCount(), 1u);
    ui.clear();
    s.picture.reset();
    picture.reset();  // a downloaded notice replaced or closed
    for (long long f = 0; f < hf::GlRenderer::kTextSweepFrames; ++f) renderer_->render(engine_->scene(), ui);
    EXPECT_EQ(renderer_->pictureTextureCount(), 0u);
}

}  // namespace
