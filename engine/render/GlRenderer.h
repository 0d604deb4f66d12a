#pragma once
// GlRenderer: the OpenGL 3.3 core renderer; one frame in passes. 3D pass: every active, visible
// MeshRenderer of the scene through the main camera (Camera::viewProjection), opaque objects
// near to far, then soft shadow blobs, then transparent and double-sided ones back to front
// (MeshPass). 2D pass: the UiDrawList over it (UiPass). What did not change is kept in the
// FrameCache: the still part of the 3D scene (SceneCache says which objects), or a whole
// 2D-only frame of which only the changed region is drawn again (FlatCache). After drawing, the
// pictures the Resources queue for a coming screen load a few a frame, and, when asked, shader
// drawing code is built ahead (ShaderWarmUp). Owns the passes, the texture caches and the text
// textures; needs the GL context current for its whole life.

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/FlatCache.h"
#include "engine/render/LightSettings.h"
#include "engine/render/RenderReport.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneCache.h"
#include "engine/render/UiDrawList.h"

namespace hf {

class Camera;
class FrameCache;
class FrameFences;
class MeshPass;
class PictureTextures;
class Resources;
class ShaderWarmUp;
class TextRasterizer;
class TextTextures;
class TextureCache;
class UiPass;

class GlRenderer : public Renderer {
public:
    // Loads the pictures `resources` queues for prefetching a few a frame, after drawing.
    explicit GlRenderer(Resources& resources);
    // Time a frame may spend loading queued pictures ahead.
    static constexpr double kPrefetchMillisecondsPerFrame = 4.0;
    // Frames a new scene draws before the textures it did not use are released.
    static constexpr long long kReleaseAfterFrames = 3;
    // A text texture not drawn for this many frames is released (a clock's past seconds, the
    // counted-up scores); the check runs every kTextSweepFrames frames.
    static constexpr long long kTextKeepFrames = 120;
    static constexpr long long kTextSweepFrames = 60;
    // Opaque objects that have not changed for this many frames are kept in the frame cache.
    static constexpr int kSettleFrames = SceneCache::kSettleFrames;
    ~GlRenderer() override;

    // False when a shader failed (start-up error; the message was logged).
    bool valid() const;
    void resize(int drawableWidth, int drawableHeight) override;
    Viewport viewport() const override { return vp_; }
    void render(Scene& scene, const UiDrawList& ui) override;
    Picture readPixels() override;
    // Keeping what did not change between frames (on by default); off, every frame is drawn
    // whole (benchmarks' floor frame, tests comparing the two).
    void setFrameCache(bool on);
    bool frameCacheInUse() const;
    // Builds the drawing code of the shader variants ahead, one a frame after drawing, from the
    // second frame of the screen shown next until that screen goes (the program asks for it at
    // start, for the intro's wait).
    void warmShadersAhead();
    bool warmingShaders() const;
    // Waits until the GPU has finished every queued command (benchmarks).
    void finish();
    // A fence per queued frame; at most FrameFences::kFramesInFlight are in flight.
    void frameQueued() override;
    RenderReport lastReport() const override { return report_; }

    LightSettings& light() { return light_; }
    TextureCache& textures() { return *textures_; }
    TextRasterizer& text() { return *text_; }
    void fontsChanged() override;
    // Size in reference pixels of a text as render() draws it (for layout by the UI);
    // `wrapWidth` > 0 (reference pixels) breaks lines as UiText::wrap does.
    Vec2 measureText(const std::string& text, float fontSize, bool bold, float wrapWidth = 0);
    std::size_t meshCount() const;
    // Uploaded texts and runtime pictures held now.
    std::size_t textTextureCount() const;
    std::size_t pictureTextureCount() const;
    int drawCallsLastFrame() const { return report_.drawCalls; }

private:
    void drawScene(Scene& scene, Camera& cam);
    // A frame without a 3D scene: the clear colour and the UI list, through the frame cache.
    void drawFlat(const UiDrawList& ui, Vec4 clear);
    // The viewport and scissor of the cache's picture (bound), and the window bound again with
    // the game screen's viewport and scissor.
    void cacheViewport();
    void bindWindow();
    float deviceScale() const;

    void prefetch();
    // Scene changes: after the new scene's first frames, what it did not draw is let go.
    void releaseOnSceneChange(Scene& scene, const UiDrawList& ui);

    Resources& resources_;
    int drawableW_ = 720, drawableH_ = 1280;
    Viewport vp_;
    LightSettings light_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextRasterizer> text_;
    std::unique_ptr<TextTextures> texts_;
    std::unique_ptr<PictureTextures> pictures_;
    std::unique_ptr<MeshPass> mesh_;
    std::unique_ptr<UiPass> ui_;
    std::unique_ptr<FrameCache> cache_;
    std::unique_ptr<FrameFences> fences_;
    std::unique_ptr<ShaderWarmUp> warmUp_;
    SceneCache sceneCache_;
    FlatCache flatCache_;
    bool cacheOn_ = true;
    RenderReport report_;
    int sceneLoads_ = -1;
    int warmScene_ = -1, warmFrames_ = 0;
    long long frame_ = 0;
    long long sceneShownAt_ = 0, releaseAt_ = -1;
};

}  // namespace hf
