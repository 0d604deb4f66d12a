/*
 * Draws one frame through the mesh and UI passes and reuses what it can of the frame before.
 * render() releases old textures, clears the window and takes one of two ways: drawScene() with
 * the UI over it when there is a camera, or drawFlat(). Both share the one FrameCache picture, so
 * whichever draws into it makes the other's bookkeeping forget its content. When the cache cannot
 * be used, both fall back to drawing the whole frame into the window. Shader warm-up and
 * prefetching come after the drawing.
 */
#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/ProcessMemory.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameCache.h"
#include "engine/render/FrameFences.h"
#include "engine/render/GlHeaders.h"
#include "engine/render/MeshPass.h"
#include "engine/render/PictureTextures.h"
#include "engine/render/ShaderWarmUp.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/TextTextures.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UiPass.h"

namespace hf {

// Members are built in the order the header declares them, not the order written here. The texture
// caches and the rasterizer have to stay declared before the passes, which are given references to
// them.
GlRenderer::GlRenderer(Resources& resources)
    : resources_(resources),
      textures_(std::make_unique<TextureCache>(resources)),
      text_(std::make_unique<TextRasterizer>(TextRasterizer::kSystemFontRoot, resources.fontSubsets().string())),
      texts_(std::make_unique<TextTextures>(*text_)),
      pictures_(std::make_unique<PictureTextures>()),
      mesh_(std::make_unique<MeshPass>(*textures_)),
      ui_(std::make_unique<UiPass>(*textures_, *texts_, *pictures_, *text_)),
      cache_(std::make_unique<FrameCache>()),
      fences_(std::make_unique<FrameFences>()) {
    vp_ = Letterbox::fit(drawableW_, drawableH_);
}

// Defined here, where the types held by the unique_ptr members are complete; the header only
// declares them.
GlRenderer::~GlRenderer() = default;

bool GlRenderer::valid() const {
    return mesh_->valid() && ui_->valid();
}

void GlRenderer::resize(int drawableWidth, int drawableHeight) {
    // At least one pixel each way, so a window reported as 0 x 0 still gives Letterbox::fit a size
    // to work with.
    drawableW_ = std::max(1, drawableWidth);
    drawableH_ = std::max(1, drawableHeight);
    vp_ = Letterbox::fit(drawableW_, drawableH_);
}

// Device pixels per reference pixel: a viewport twice the reference height gives 2.
float GlRenderer::deviceScale() const {
    return vp_.height / UiDrawList::kReferenceHeight;
}

std::size_t GlRenderer::meshCount() const {
    return mesh_->meshCount();
}

std::size_t GlRenderer::textTextureCount() const {
    return texts_->size();
}

std::size_t GlRenderer::pictureTextureCount() const {
    return pictures_->size();
}

// Works in two steps. A load noticed at frame 10 drops at once the textures the new screen does
// not name, and sets the second release for frame 13. That one runs before frame 13 draws, so
// frames 10 to 12 have stamped what they use. Another load in between moves the second release
// further on.
void GlRenderer::releaseOnSceneChange(Scene& scene, const UiDrawList& ui) {
    const int loads = scene.engine().scenes().loadCount();
    if (loads != sceneLoads_) {
        sceneLoads_ = loads;
        sceneShownAt_ = frame_;
        releaseAt_ = frame_ + kReleaseAfterFrames;
        sceneCache_.newScene();
        // Before the new scene's pictures load, the old scene's go, so the two screens are not
        // held at once; kept are those this first frame draws and those loaded ahead for it.
        std::set<std::string> shown;
        for (const UiDrawList::Item& item : ui.items())
            if (!item.isText && !item.sprite.sprite.empty()) shown.insert(item.sprite.sprite);
        // Neither enabled nor visible is tested here, so the texture of a renderer hidden for now
        // is kept as well.
        for (MeshRenderer* mr : scene.findObjectsOfType<MeshRenderer>())
            if (!mr->material.texture.empty()) shown.insert(mr->material.texture);
        textures_->releaseForNewScene(shown);
        ProcessMemory::returnFreePages();
    }
    if (frame_ != releaseAt_) return;
    textures_->releaseUnusedSince(sceneShownAt_);
    texts_->releaseUnusedSince(sceneShownAt_);
    pictures_->releaseGone();
    text_->clearCache();  // uploaded already; measuring renders again where needed
    ProcessMemory::returnFreePages();
}

void GlRenderer::render(Scene& scene, const UiDrawList& ui) {
    ++frame_;
    report_ = {};
    // Both counters keep running over the renderer's life; the differences taken at the end are
    // this frame's share, prefetched pictures included.
    const long long loadsBefore = textures_->loads(), textsBefore = texts_->made();
    // The stamp and the UI pass's frame number are set before any release or drawing, since the
    // releases compare against these numbers.
    textures_->setStamp(frame_);
    ui_->setFrame(deviceScale(), frame_);
    releaseOnSceneChange(scene, ui);
    // A text last drawn at frame 100 outlives the sweep at frame 180, whose limit is 60, and goes
    // at frame 240, whose limit is 120.
    if (frame_ % kTextSweepFrames == 0) texts_->releaseUnusedSince(frame_ - kTextKeepFrames);
    pictures_->releaseGone();
    mesh_->resetDrawCalls();
    ui_->resetDrawCalls();
    // glClear obeys the scissor, which bindWindow() left on the game screen; without this the bars
    // would not be cleared.
    glDisable(GL_SCISSOR_TEST);
    const bool bars = vp_.x != 0 || vp_.y != 0 || vp_.width != drawableW_ || vp_.height != drawableH_;
    if (bars) {  // the letterbox bars; the game screen is cleared on its own
        glViewport(0, 0, drawableW_, drawableH_);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    bindWindow();
    Camera* cam = Camera::main(scene);
    Vec4 clear = cam ? cam->clearColor : Vec4{0.1f, 0.1f, 0.12f, 1};
    if (cam && mesh_->valid()) {
        drawScene(scene, *cam);
        ui_->draw(ui.items());
    } else {
        drawFlat(ui, clear);
    }
    if (warmUp_) {
        // While the screen shown when it was asked for stays (the intro's wait), from its second
        // frame on: its first frame is drawn as fast as it can be.
        if (warmScene_ < 0) warmScene_ = sceneLoads_;
        if (sceneLoads_ != warmScene_ || warmUp_->done()) {
            // A scene load ends the warm-up even when variants are still unbuilt.
            warmUp_.reset();
        } else if (++warmFrames_ > 1) {
            // The counter is 1 in the first frame, so the first step runs in the second.
            report_.warmed = warmUp_->step(*mesh_, *ui_);
        }
    }
    glDisable(GL_SCISSOR_TEST);
    prefetch();
    report_.drawCalls = mesh_->drawCalls() + ui_->drawCalls();
    report_.picturesLoaded = static_cast<int>(textures_->loads() - loadsBefore);
    report_.textsMade = static_cast<int>(texts_->made() - textsBefore);
}

void GlRenderer::prefetch() {
    if (frame_ == 1) return;  // the program's first frame shows as soon as it can
    const auto start = std::chrono::steady_clock::now();
    std::string path;
    // The time is tested before the next path is asked for, so no path is taken from the queue and
    // then left unloaded. A picture begun just under the limit is still finished, so a frame can
    // run over it.
    while (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() <
               kPrefetchMillisecondsPerFrame &&
           resources_.nextPrefetch(path))
        textures_->prefetch(path);
}

void GlRenderer::warmShadersAhead() {
    // Asking again while a warm-up runs keeps its progress.
    if (warmUp_) return;
    warmUp_ = std::make_unique<ShaderWarmUp>();
    // -1 means no screen yet; the next render() fills in the load count it sees.
    warmScene_ = -1;
    warmFrames_ = 0;
}

bool GlRenderer::warmingShaders() const {
    return static_cast<bool>(warmUp_);
}

void GlRenderer::cacheViewport() {
    // The cache's picture starts at (0, 0), while the game screen in the window is shifted by the
    // letterbox bars.
    glViewport(0, 0, vp_.width, vp_.height);
    glScissor(0, 0, vp_.width, vp_.height);
}

void GlRenderer::bindWindow() {
    FrameCache::bindWindow();
    glViewport(vp_.x, vp_.y, vp_.width, vp_.height);
    glScissor(vp_.x, vp_.y, vp_.width, vp_.height);
    glEnable(GL_SCISSOR_TEST);
}

// Sorts the visible renderers into opaque and blended ones, asks SceneCache which opaque ones
// stood still, and draws only the others over the kept picture. Blended objects and shadows are
// never kept and are drawn each frame.
void GlRenderer::drawScene(Scene& scene, Camera& cam) {
    const Vec4 clear = cam.clearColor;
    const MeshPass::View mv{cam.viewProjection(), cam.transform().position(), MeshPass::mirrors(cam.viewMatrix()),
                            light_};

    std::vector<MeshPass::Item> opaque, transparent, casters, receivers;
    for (MeshRenderer* mr : scene.findObjectsOfType<MeshRenderer>()) {
        if (!mr->enabled() || !mr->visible) continue;
        const Transform& t = mr->transform();
        MeshPass::Item item;
        item.renderer = mr;
        item.model = t.localToWorld();
        item.position = t.position();
        item.scale = t.lossyScale();
        item.distance = (item.position - mv.eye).length();
        // Double-sided materials count as blended even at full alpha, so they are sorted back to
        // front and stay out of the frame cache.
        bool blend = mr->material.color.w < 0.999f || mr->material.doubleSided;
        (blend ? transparent : opaque).push_back(item);
        // Any visible object can cast a blob, blended ones too, but only opaque planes and boxes
        // receive one.
        if (mr->shadowBlob) casters.push_back(item);
        if (!blend && (mr->mesh.shape == MeshShape::Plane || mr->mesh.shape == MeshShape::Box))
            receivers.push_back(item);
    }
    // Blending mixes with what is already there, so the farthest has to be drawn first.
    std::sort(transparent.begin(), transparent.end(),
              [](const MeshPass::Item& a, const MeshPass::Item& b) { return a.distance > b.distance; });
    // Near to far, so the depth test turns away what is hidden before it is shaded.
    std::stable_sort(opaque.begin(), opaque.end(),
                     [](const MeshPass::Item& a, const MeshPass::Item& b) { return a.distance < b.distance; });

    // What stood still stays drawn in the frame cache; only the rest is drawn again, tested
    // against the kept depth.
    SceneCache::View view{mv.viewProj, mv.eye, clear, light_, vp_.width, vp_.height};
    // looks, kept and moved share the indices of opaque, so opaque must not be sorted or changed
    // from here on.
    std::vector<SceneCache::Look> looks;
    looks.reserve(opaque.size());
    for (const MeshPass::Item& it : opaque) looks.push_back({it.renderer, it.model, it.renderer->mesh, it.renderer->material});
    std::vector<bool> kept, moved;
    SceneCache::Action action = sceneCache_.frame(view, looks, kept, moved, cacheOn_ && cache_->usable());
    report_.how = "3D drawn whole";
    // The still objects are drawn into the cache first; the action then becomes UseKept, so the
    // same frame goes on to copy that picture into the window.
    if (action == SceneCache::Action::RedrawKept) {
        if (cache_->bindForDrawing(vp_.width, vp_.height, true)) {
            cacheViewport();
            glClearColor(clear.x, clear.y, clear.z, clear.w);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            std::vector<const MeshPass::Item*> still;
            for (std::size_t i = 0; i < opaque.size(); ++i)
                if (kept[i]) still.push_back(&opaque[i]);
            mesh_->begin(mv);
            mesh_->drawOpaque(still);
            mesh_->end();
            bindWindow();
            // The shared picture now holds the 3D scene, so a later 2D-only frame must not take it
            // for its own.
            flatCache_.forget();
            sceneCache_.keptDrawn(view, looks, kept);
            action = SceneCache::Action::UseKept;
            report_.how = "3D kept picture drawn anew";
        } else {
            action = SceneCache::Action::DrawAll;
        }
    } else if (action == SceneCache::Action::UseKept) {
        report_.how = "3D over the kept picture";
    }
    // Reached after a fresh kept picture as well as an older one. A failed copy turns the cache
    // off, and this frame is drawn whole instead.
    if (action == SceneCache::Action::UseKept && !cache_->copyToWindow(vp_.x, vp_.y)) {
        action = SceneCache::Action::DrawAll;
        report_.how = "3D drawn whole";
    }
    bindWindow();
    if (action == SceneCache::Action::UseKept) {
        glClear(GL_DEPTH_BUFFER_BIT);  // the kept depth stays in the cache: the window's is for what moves
    } else {
        sceneCache_.forgetKept();
        // With nothing kept, the loop below puts every opaque object into the list to draw.
        kept.assign(opaque.size(), false);
        glClearColor(clear.x, clear.y, clear.z, clear.w);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // Objects that did not move come first, then the movers; each group keeps its near to far
    // order.
    std::vector<const MeshPass::Item*> rest;
    for (bool movers : {false, true})
        for (std::size_t i = 0; i < opaque.size(); ++i)
            if (!kept[i] && moved[i] == movers) rest.push_back(&opaque[i]);
    const bool overKept = action == SceneCache::Action::UseKept;
    // The kept depth starts at its own pixel (0, 0), but the game screen starts at (vp_.x, vp_.y)
    // in the window, so that corner is passed along for the lookup. Texture 0 stands for no kept
    // depth, when all is drawn here.
    mesh_->begin(mv, overKept ? cache_->depthTexture() : 0, {static_cast<float>(vp_.x), static_cast<float>(vp_.y)});
    mesh_->drawOpaque(rest);
    mesh_->drawBlended(casters, receivers, transparent);
    mesh_->end();
}

void GlRenderer::drawFlat(const UiDrawList& ui, Vec4 clear) {
    const std::vector<UiDrawList::Item>& items = ui.items();
    // The way without the cache, also taken when binding or copying fails. Forgetting the plan
    // makes the next cached frame a whole one.
    auto direct = [&] {
        flatCache_.forget();
        bindWindow();
        glClearColor(clear.x, clear.y, clear.z, clear.w);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        ui_->draw(items);
        report_.how = "2D drawn whole";
    };
    // The program's first frame goes straight to the window, shown as soon as it can be: the
    // cache's copy builds its drawing code in the frames after it.
    if (!cacheOn_ || !cache_->usable() || frame_ == 1) return direct();
    std::vector<UiBox> bounds(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) bounds[i] = ui_->bounds(items[i]);
    // plan() has already replaced the kept size and clear colour, so a failed bind below must go
    // through direct(), which forgets them.
    const FlatCache::Plan plan = flatCache_.plan(items, std::move(bounds), clear, vp_.width, vp_.height);
    if (!cache_->bindForDrawing(vp_.width, vp_.height, false)) return direct();
    // Binding without depth let go of the depth texture the kept 3D picture needs, so that picture
    // cannot be used again.
    sceneCache_.forgetKept();
    cacheViewport();
    report_.how = "2D kept";
    if (plan.whole) {
        glClearColor(clear.x, clear.y, clear.z, clear.w);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        ui_->draw(items);
        report_.how = "2D drawn whole into the cache";
    } else if (!plan.changed.empty()) {
        // Whole device pixels around the changed box, a pixel more for filtering at the edges.
        const float scale = deviceScale();
        const UiBox& dirty = plan.changed;
        // At scale 1.5 a box from 10.5 to 30.5 covers 15.75 to 45.75 in device pixels; rounding
        // outward and adding a pixel gives 14 to 47. The limits keep it on the picture.
        int x0 = std::max(0, static_cast<int>(std::floor(dirty.x * scale)) - 1);
        int y0 = std::max(0, static_cast<int>(std::floor(dirty.y * scale)) - 1);
        int x1 = std::min(vp_.width, static_cast<int>(std::ceil((dirty.x + dirty.w) * scale)) + 1);
        int y1 = std::min(vp_.height, static_cast<int>(std::ceil((dirty.y + dirty.h) * scale)) + 1);
        if (x1 > x0 && y1 > y0) {
            // The scissor confines both the clear and the drawing, so the pixels outside keep the
            // frame before.
            glScissor(x0, y0, x1 - x0, y1 - y0);
            glClearColor(clear.x, clear.y, clear.z, clear.w);
            glClear(GL_COLOR_BUFFER_BIT);
            // The widened box goes back to reference pixels, so an item that touches just the
            // extra border is drawn again too, instead of being wiped by the clear.
            UiBox clip{x0 / scale, y0 / scale, (x1 - x0) / scale, (y1 - y0) / scale};
            ui_->draw(items, &flatCache_.bounds(), &clip);
            report_.how = "2D part drawn again";
        }
    }
    flatCache_.commit(items);
    // A blit is clipped by the scissor as well; the game screen's rectangle has to be back before
    // the copy, or only the changed part would arrive.
    bindWindow();
    if (!cache_->copyToWindow(vp_.x, vp_.y)) direct();
}

void GlRenderer::fontsChanged() {
    if (text_->fontsChanged()) texts_->clear();
}

Vec2 GlRenderer::measureText(const std::string& text, float fontSize, bool bold, float wrapWidth) {
    // Sets the scale itself, because a text can be measured after a resize and before the next
    // render().
    ui_->setFrame(deviceScale(), frame_);
    return ui_->measureText(text, fontSize, bold, wrapWidth);
}

// Both records are dropped whichever way it is switched, so turning it on again starts from a new
// picture.
void GlRenderer::setFrameCache(bool on) {
    cacheOn_ = on;
    sceneCache_.forgetKept();
    flatCache_.forget();
}

bool GlRenderer::frameCacheInUse() const {
    return cacheOn_ && cache_->usable() && (sceneCache_.holdsKept() || flatCache_.holds());
}

void GlRenderer::finish() {
    glFinish();
}

void GlRenderer::frameQueued() {
    fences_->frameQueued();
}

Picture GlRenderer::readPixels() {
    Picture img;
    img.width = vp_.width;
    img.height = vp_.height;
    // The cast comes first, so the product is worked out in size_t and not in int.
    img.rgba.resize(static_cast<std::size_t>(img.width) * img.height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(vp_.x, vp_.y, vp_.width, vp_.height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    // GL reads bottom row first; the rows are turned over in place (a screen-sized copy less).
    const std::size_t row = static_cast<std::size_t>(img.width) * 4;
    // With 5 rows, 0 swaps with 4 and 1 with 3; the middle row stays where it is.
    for (int y = 0; y < img.height / 2; ++y)
        std::swap_ranges(img.rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
                         img.rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         img.rgba.begin() + static_cast<std::ptrdiff_t>((img.height - 1 - y) * row));
    // Blending can leave other alpha values in the window's buffer; the picture is handed out
    // opaque.
    for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

}  // namespace hf
