#pragma once
// GlRenderer: the OpenGL 3.3 core renderer. 3D pass: every active, visible MeshRenderer of the
// scene through the main camera (Camera::viewProjection), one directional light plus ambient,
// opaque objects first, then soft shadow blobs on the surface below shadowBlob objects, then
// transparent and double-sided ones back to front. 2D pass: the UiDrawList through SpriteBatch,
// text via TextRasterizer. Owns the GPU meshes, the texture cache and the text textures; needs
// the GL context current for its whole life.

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiDrawList.h"

namespace hf {

class Camera;
class FrameCache;
class GlShader;
class Resources;
class SpriteBatch;
class TextRasterizer;
class Texture;
class TextureCache;
struct UiSprite;
struct UiText;

struct LightSettings {
    Vec3 direction{-0.35f, -1.0f, 0.45f};  // where the light shines to (world)
    Vec3 color{1.0f, 0.97f, 0.92f};
    Vec3 skyAmbient{0.62f, 0.66f, 0.74f};     // ambient from above
    Vec3 groundAmbient{0.38f, 0.34f, 0.32f};  // ambient from below
};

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
    // Waits until the GPU has finished every queued command (benchmarks).
    void finish();
    // A fence per queued frame; waits for the one before the last, so at most two are in flight.
    void frameQueued() override;
    static constexpr std::size_t kFramesInFlight = 2;

    LightSettings& light() { return light_; }
    TextureCache& textures() { return *textures_; }
    TextRasterizer& text() { return *text_; }
    void fontsChanged() override;
    // Size in reference pixels of a text as render() draws it (for layout by the UI);
    // `wrapWidth` > 0 (reference pixels) breaks lines as UiText::wrap does.
    Vec2 measureText(const std::string& text, float fontSize, bool bold, float wrapWidth = 0);
    std::size_t meshCount() const { return meshes_.size(); }
    // Uploaded texts and runtime pictures held now.
    std::size_t textTextureCount() const { return textTextures_.size(); }
    std::size_t pictureTextureCount() const { return pictureTextures_.size(); }
    int drawCallsLastFrame() const { return drawCalls_; }

    // Opaque objects that have not changed for this many frames are kept in the frame cache.
    static constexpr int kSettleFrames = 10;

private:
    struct GpuMesh;
    struct DrawItem;
    // What an opaque object looks like in a frame (equal: it draws the same pixels).
    struct StillItem {
        const MeshRenderer* renderer = nullptr;
        Mat4 model;
        MeshSpec mesh;
        Material material;
        bool operator==(const StillItem& o) const;
    };
    struct Settling {
        StillItem item;
        int frames = 0;  // frames it has looked the same
    };
    // The camera, light and screen a cached scene was drawn with.
    struct SceneView {
        Mat4 viewProj;
        Vec3 eye;
        Vec4 clear;
        LightSettings light;
        int width = 0, height = 0;
        bool operator==(const SceneView& o) const;
    };
    enum class CacheContent { None, Scene, Flat };
    struct TextLayout {
        Texture* fill = nullptr;
        Texture* ring = nullptr;  // the outline, when there is one
        float x = 0, y = 0, w = 0, h = 0;
        UiBox ringBox;
    };
    GpuMesh* mesh(const MeshSpec& spec);
    void drawScene(Scene& scene, Camera& cam);
    void setMeshState(const Mat4& viewProj, Vec3 eye);
    void drawOpaque(const std::vector<const DrawItem*>& items, const Mat4& viewProj, Vec3 eye, bool viewMirrors);
    void drawItem(const DrawItem& item, const Mat4& viewProj, Vec3 eye);
    void drawShadows(const std::vector<DrawItem>& casters, const std::vector<DrawItem>& receivers,
                     const Mat4& viewProj);
    // A frame without a 3D scene: the clear colour and the UI list, through the frame cache.
    void drawFlat(const UiDrawList& ui, Vec4 clear);
    // The items in order; with `clip`, only those whose bounds (reference pixels) meet it.
    void drawUi(const std::vector<UiDrawList::Item>& items, const UiBox* clip);
    // Where an item draws, reference pixels.
    UiBox bounds(const UiDrawList::Item& item);
    void drawSprite(const UiSprite& s);
    TextLayout layoutText(const UiText& t);
    void drawText(const UiText& t);
    Texture* textTexture(const std::string& text, int pixelSize, bool bold, int outline, int wrapWidth);
    Texture* pictureTexture(const std::shared_ptr<const Picture>& picture);

    void prefetch();

    Resources& resources_;
    int drawableW_ = 720, drawableH_ = 1280;
    Viewport vp_;
    LightSettings light_;
    std::unique_ptr<GlShader> meshShader_;
    std::unique_ptr<SpriteBatch> sprites_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextRasterizer> text_;
    std::unique_ptr<Texture> shadowTexture_;
    std::vector<std::pair<MeshSpec, std::unique_ptr<GpuMesh>>> meshes_;
    struct TextTexture {
        std::unique_ptr<Texture> texture;
        long long lastUse = 0;
    };
    std::map<std::tuple<std::string, int, bool, int, int>, TextTexture> textTextures_;
    // Scene changes: after the new scene's first frames, what it did not draw is let go.
    int sceneLoads_ = -1;
    long long sceneShownAt_ = 0, releaseAt_ = -1;
    void releaseOnSceneChange(Scene& scene, const UiDrawList& ui);
    // Lets go of the text textures last drawn before `stamp` and of runtime pictures' textures
    // whose picture is gone.
    void releaseUnusedTexts(long long stamp);
    void releaseGonePictures();
    struct PictureTexture {
        std::weak_ptr<const Picture> picture;
        std::unique_ptr<Texture> texture;
    };
    std::map<const Picture*, PictureTexture> pictureTextures_;
    int drawCalls_ = 0;
    std::deque<void*> frameFences_;  // GLsync of the frames queued, oldest first
    long long frame_ = 0;
    std::unique_ptr<FrameCache> cache_;
    CacheContent cacheContent_ = CacheContent::None;
    std::vector<StillItem> cachedItems_;  // Scene: the opaque objects drawn into the cache
    SceneView cachedView_, lastView_;
    std::unordered_map<const MeshRenderer*, Settling> settling_;
    std::vector<UiDrawList::Item> cachedUi_;  // Flat: the list drawn into the cache
    std::vector<UiBox> itemBounds_;           // Flat: where each of its items draws
    Vec4 cachedClear_;
    bool cacheOn_ = true;
};

}  // namespace hf
