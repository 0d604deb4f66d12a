#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <set>
#include <unordered_map>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/ProcessMemory.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameCache.h"
#include "engine/render/GlHeaders.h"
#include "engine/render/GlShader.h"
#include "engine/render/Mesh.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UiDrawList.h"

namespace hf {

namespace {

const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uMVP;
uniform mat4 uModel;
uniform vec2 uTiling;
uniform vec2 uOffset;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = mat3(uModel) * aNormal;
    vUv = aUv * uTiling + uOffset;
    gl_Position = uMVP * vec4(aPos, 1.0);
})";

// The light's direction comes normalised and turned toward the light (uToLight); the highlight
// and rim powers are spelled out as products, which the software rasterizer runs far faster than
// pow() for the same result.
const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform int uUnlit;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uEye;
out vec4 fragColor;
void main() {
    vec4 base = texture(uTex, vUv) * uColor;
    if (base.a < 0.02) discard;
    if (uUnlit != 0) { fragColor = base; return; }
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(uEye - vWorld);
    float facing = dot(n, toEye);
    if (facing < 0.0) {  // both sides of double-sided surfaces face the viewer
        n = -n;
        facing = -facing;
    }
    float diffuse = max(dot(n, uToLight), 0.0);
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 h = normalize(uToLight + toEye);
    float s = max(dot(n, h), 0.0);
    float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8, s32 = s16 * s16;
    float spec = s32 * s8 * 0.25;  // s^40
    float r = 1.0 - facing;
    float rim = r * r * r * 0.12;
    vec3 lit = base.rgb * (ambient + uLightColor * diffuse * 0.55) + uLightColor * spec + vec3(rim);
    fragColor = vec4(lit, base.a);
})";

Picture shadowImage() {
    const int n = 64;
    Picture img;
    img.width = img.height = n;
    img.rgba.resize(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            a = a * a * (3 - 2 * a);
            std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * n + x) * 4];
            p[0] = p[1] = p[2] = 0;
            p[3] = static_cast<std::uint8_t>(a * 255);
        }
    return img;
}

// Sign of the determinant of a matrix's upper 3x3 part: negative when it mirrors (and so turns
// the winding of triangles around).
bool mirrors(const Mat4& m) {
    float det = m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
                m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
                m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
    return det < 0;
}

// Closed meshes whose faces wind counter-clockwise seen from outside: their inside faces are
// never seen and are culled before they are shaded.
bool closedShape(MeshShape s) {
    return s == MeshShape::Box || s == MeshShape::Sphere || s == MeshShape::Cylinder;
}

float maxAbs(Vec3 v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

}  // namespace

struct GlRenderer::GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int count = 0;
    float minY = 0;
    ~GpuMesh() {
        if (ibo) glDeleteBuffers(1, &ibo);
        if (vbo) glDeleteBuffers(1, &vbo);
        if (vao) glDeleteVertexArrays(1, &vao);
    }
};

struct GlRenderer::DrawItem {
    const MeshRenderer* renderer = nullptr;
    Mat4 model;
    Vec3 position;
    Vec3 scale{1, 1, 1};
    float distance = 0;
};

GlRenderer::GlRenderer(Resources& resources) : resources_(resources) {
    meshShader_ = std::make_unique<GlShader>(kMeshVertex, kMeshFragment, "mesh");
    sprites_ = std::make_unique<SpriteBatch>();
    textures_ = std::make_unique<TextureCache>(resources);
    text_ = std::make_unique<TextRasterizer>(TextRasterizer::kSystemFontRoot, resources.fontSubsets().string());
    shadowTexture_ = Texture::upload(shadowImage());
    vp_ = Letterbox::fit(drawableW_, drawableH_);
    cache_ = std::make_unique<FrameCache>();
}

GlRenderer::~GlRenderer() {
    for (void* f : frameFences_) glDeleteSync(static_cast<GLsync>(f));
}

bool GlRenderer::valid() const {
    return meshShader_->valid() && sprites_->valid();
}

void GlRenderer::resize(int drawableWidth, int drawableHeight) {
    drawableW_ = std::max(1, drawableWidth);
    drawableH_ = std::max(1, drawableHeight);
    vp_ = Letterbox::fit(drawableW_, drawableH_);
}

GlRenderer::GpuMesh* GlRenderer::mesh(const MeshSpec& spec) {
    for (auto& [s, m] : meshes_)
        if (s == spec) return m.get();
    Mesh cpu = Mesh::build(spec);
    auto gpu = std::make_unique<GpuMesh>();
    glGenVertexArrays(1, &gpu->vao);
    glGenBuffers(1, &gpu->vbo);
    glGenBuffers(1, &gpu->ibo);
    glBindVertexArray(gpu->vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cpu.vertices().size() * sizeof(MeshVertex)),
                 cpu.vertices().data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(cpu.indices().size() * sizeof(std::uint32_t)),
                 cpu.indices().data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glBindVertexArray(0);
    gpu->count = static_cast<int>(cpu.indices().size());
    gpu->minY = cpu.minY();
    meshes_.emplace_back(spec, std::move(gpu));
    return meshes_.back().second.get();
}

void GlRenderer::releaseOnSceneChange(Scene& scene, const UiDrawList& ui) {
    const int loads = scene.engine().scenes().loadCount();
    if (loads != sceneLoads_) {
        sceneLoads_ = loads;
        sceneShownAt_ = frame_;
        releaseAt_ = frame_ + kReleaseAfterFrames;
        // Before the new scene's pictures load, the old scene's go, so the two screens are not
        // held at once; kept are those this first frame draws and those loaded ahead for it.
        std::set<std::string> shown;
        for (const UiDrawList::Item& item : ui.items())
            if (!item.isText && !item.sprite.sprite.empty()) shown.insert(item.sprite.sprite);
        for (MeshRenderer* mr : scene.findObjectsOfType<MeshRenderer>())
            if (!mr->material.texture.empty()) shown.insert(mr->material.texture);
        textures_->releaseForNewScene(shown);
        ProcessMemory::returnFreePages();
    }
    if (frame_ != releaseAt_) return;
    textures_->releaseUnusedSince(sceneShownAt_);
    releaseUnusedTexts(sceneShownAt_);
    releaseGonePictures();
    text_->clearCache();  // uploaded already; measuring renders again where needed
    ProcessMemory::returnFreePages();
}

void GlRenderer::releaseUnusedTexts(long long stamp) {
    for (auto it = textTextures_.begin(); it != textTextures_.end();)
        it = it->second.lastUse < stamp ? textTextures_.erase(it) : std::next(it);
}

void GlRenderer::releaseGonePictures() {
    for (auto it = pictureTextures_.begin(); it != pictureTextures_.end();)
        it = it->second.picture.expired() ? pictureTextures_.erase(it) : std::next(it);
}

void GlRenderer::render(Scene& scene, const UiDrawList& ui) {
    ++frame_;
    textures_->setStamp(frame_);
    releaseOnSceneChange(scene, ui);
    if (frame_ % kTextSweepFrames == 0) {
        releaseUnusedTexts(frame_ - kTextKeepFrames);
        releaseGonePictures();
    }
    drawCalls_ = 0;
    glDisable(GL_SCISSOR_TEST);
    const bool bars = vp_.x != 0 || vp_.y != 0 || vp_.width != drawableW_ || vp_.height != drawableH_;
    if (bars) {  // the letterbox bars; the game screen is cleared on its own
        glViewport(0, 0, drawableW_, drawableH_);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glViewport(vp_.x, vp_.y, vp_.width, vp_.height);
    glScissor(vp_.x, vp_.y, vp_.width, vp_.height);
    glEnable(GL_SCISSOR_TEST);
    for (auto it = pictureTextures_.begin(); it != pictureTextures_.end();)
        it = it->second.picture.expired() ? pictureTextures_.erase(it) : std::next(it);
    Camera* cam = Camera::main(scene);
    Vec4 clear = cam ? cam->clearColor : Vec4{0.1f, 0.1f, 0.12f, 1};
    if (cam && meshShader_->valid()) {
        drawScene(scene, *cam);
        drawUi(ui.items(), nullptr);
    } else {
        drawFlat(ui, clear);
    }
    glDisable(GL_SCISSOR_TEST);
    prefetch();
}

void GlRenderer::prefetch() {
    const auto start = std::chrono::steady_clock::now();
    std::string path;
    while (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() <
               kPrefetchMillisecondsPerFrame &&
           resources_.nextPrefetch(path))
        textures_->prefetch(path);
}

void GlRenderer::setMeshState(const Mat4&, Vec3 eye) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);  // open and double-sided meshes (planes, nets) show both sides
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    meshShader_->use();
    Vec3 toLight = (light_.direction * -1.0f).normalized();
    glUniform3f(meshShader_->uniform("uToLight"), toLight.x, toLight.y, toLight.z);
    glUniform3f(meshShader_->uniform("uLightColor"), light_.color.x, light_.color.y, light_.color.z);
    glUniform3f(meshShader_->uniform("uSky"), light_.skyAmbient.x, light_.skyAmbient.y, light_.skyAmbient.z);
    glUniform3f(meshShader_->uniform("uGround"), light_.groundAmbient.x, light_.groundAmbient.y,
                light_.groundAmbient.z);
    glUniform3f(meshShader_->uniform("uEye"), eye.x, eye.y, eye.z);
    glUniform1i(meshShader_->uniform("uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
}

void GlRenderer::drawOpaque(const std::vector<const DrawItem*>& items, const Mat4& viewProj, Vec3 eye,
                            bool viewMirrors) {
    for (const DrawItem* it : items) {
        if (closedShape(it->renderer->mesh.shape)) {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            glFrontFace(viewMirrors != mirrors(it->model) ? GL_CW : GL_CCW);
        } else {
            glDisable(GL_CULL_FACE);
        }
        drawItem(*it, viewProj, eye);
    }
    glDisable(GL_CULL_FACE);
}

bool GlRenderer::StillItem::operator==(const StillItem& o) const {
    return renderer == o.renderer && std::memcmp(model.m, o.model.m, sizeof model.m) == 0 && mesh == o.mesh &&
           material == o.material;
}

bool GlRenderer::SceneView::operator==(const SceneView& o) const {
    return std::memcmp(viewProj.m, o.viewProj.m, sizeof viewProj.m) == 0 && eye == o.eye && clear == o.clear &&
           light.direction == o.light.direction && light.color == o.light.color &&
           light.skyAmbient == o.light.skyAmbient && light.groundAmbient == o.light.groundAmbient && width == o.width &&
           height == o.height;
}

void GlRenderer::drawScene(Scene& scene, Camera& cam) {
    Vec4 clear = cam.clearColor;
    Mat4 viewProj = cam.viewProjection();
    Vec3 eye = cam.transform().position();

    std::vector<DrawItem> opaque, transparent, casters, receivers;
    for (MeshRenderer* mr : scene.findObjectsOfType<MeshRenderer>()) {
        if (!mr->enabled() || !mr->visible) continue;
        const Transform& t = mr->transform();
        DrawItem item;
        item.renderer = mr;
        item.model = t.localToWorld();
        item.position = t.position();
        item.scale = t.lossyScale();
        item.distance = (item.position - eye).length();
        bool blend = mr->material.color.w < 0.999f || mr->material.doubleSided;
        (blend ? transparent : opaque).push_back(item);
        if (mr->shadowBlob) casters.push_back(item);
        if (!blend && (mr->mesh.shape == MeshShape::Plane || mr->mesh.shape == MeshShape::Box))
            receivers.push_back(item);
    }
    std::sort(transparent.begin(), transparent.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
    // Near to far, so the depth test turns away what is hidden before it is shaded.
    std::stable_sort(opaque.begin(), opaque.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
    const bool viewMirrors = mirrors(cam.viewMatrix());

    // What stood still stays drawn in the frame cache; only the rest is drawn again.
    SceneView view{viewProj, eye, clear, light_, vp_.width, vp_.height};
    const bool viewStill = view == lastView_;
    lastView_ = view;
    std::vector<int> stillFor(opaque.size(), 0);
    std::unordered_map<const MeshRenderer*, Settling> seen;
    seen.reserve(opaque.size());
    for (std::size_t i = 0; i < opaque.size(); ++i) {
        const DrawItem& it = opaque[i];
        StillItem still{it.renderer, it.model, it.renderer->mesh, it.renderer->material};
        auto prev = settling_.find(it.renderer);
        int frames = prev != settling_.end() && prev->second.item == still ? prev->second.frames + 1 : 0;
        stillFor[i] = frames;
        seen.emplace(it.renderer, Settling{still, frames});
    }
    settling_.swap(seen);

    std::vector<bool> inCache(opaque.size(), false);
    const bool useCache = cacheOn_ && cache_->usable();
    bool cacheValid = useCache && cacheContent_ == CacheContent::Scene && view == cachedView_;
    std::size_t matched = 0;
    bool settledOutside = false;
    if (cacheValid) {
        for (std::size_t i = 0; i < opaque.size(); ++i) {
            const DrawItem& it = opaque[i];
            StillItem still{it.renderer, it.model, it.renderer->mesh, it.renderer->material};
            if (std::find(cachedItems_.begin(), cachedItems_.end(), still) != cachedItems_.end()) {
                inCache[i] = true;
                ++matched;
            } else if (stillFor[i] >= kSettleFrames) {
                settledOutside = true;
            }
        }
        cacheValid = matched == cachedItems_.size();
    }
    if ((!cacheValid || settledOutside) && viewStill && useCache) {
        std::vector<const DrawItem*> still;
        std::vector<StillItem> keys;
        for (std::size_t i = 0; i < opaque.size(); ++i)
            if (stillFor[i] >= kSettleFrames) {
                still.push_back(&opaque[i]);
                keys.push_back(
                    {opaque[i].renderer, opaque[i].model, opaque[i].renderer->mesh, opaque[i].renderer->material});
            }
        cacheValid = false;
        cacheContent_ = CacheContent::None;
        if (!still.empty() && cache_->bindForDrawing(vp_.width, vp_.height)) {
            glViewport(0, 0, vp_.width, vp_.height);
            glScissor(0, 0, vp_.width, vp_.height);
            glClearColor(clear.x, clear.y, clear.z, clear.w);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            setMeshState(viewProj, eye);
            drawOpaque(still, viewProj, eye, viewMirrors);
            FrameCache::bindWindow();
            glViewport(vp_.x, vp_.y, vp_.width, vp_.height);
            glScissor(vp_.x, vp_.y, vp_.width, vp_.height);
            cachedItems_ = std::move(keys);
            cachedView_ = view;
            cacheContent_ = CacheContent::Scene;
            cacheValid = true;
            inCache.assign(opaque.size(), false);
            for (std::size_t i = 0; i < opaque.size(); ++i) inCache[i] = stillFor[i] >= kSettleFrames;
        }
    }
    if (cacheValid && !cache_->copyToWindow(vp_.x, vp_.y, true)) {
        cacheValid = false;
        cacheContent_ = CacheContent::None;
    }
    if (!cacheValid) {
        glClearColor(clear.x, clear.y, clear.z, clear.w);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        inCache.assign(opaque.size(), false);
    }

    setMeshState(viewProj, eye);
    std::vector<const DrawItem*> rest;
    for (std::size_t i = 0; i < opaque.size(); ++i)
        if (!inCache[i]) rest.push_back(&opaque[i]);
    drawOpaque(rest, viewProj, eye, viewMirrors);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawShadows(casters, receivers, viewProj);
    for (const DrawItem& it : transparent) drawItem(it, viewProj, eye);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

void GlRenderer::drawItem(const DrawItem& item, const Mat4& viewProj, Vec3) {
    const MeshRenderer& mr = *item.renderer;
    GpuMesh* gm = mesh(mr.mesh);
    Texture* tex = mr.material.texture.empty() ? nullptr : textures_->get(mr.material.texture);
    if (!tex) tex = textures_->white();
    Mat4 mvp = viewProj * item.model;
    glUniformMatrix4fv(meshShader_->uniform("uMVP"), 1, GL_FALSE, mvp.m);
    glUniformMatrix4fv(meshShader_->uniform("uModel"), 1, GL_FALSE, item.model.m);
    const Material& m = mr.material;
    glUniform4f(meshShader_->uniform("uColor"), m.color.x, m.color.y, m.color.z, m.color.w);
    glUniform2f(meshShader_->uniform("uTiling"), m.tiling.x, m.tiling.y);
    glUniform2f(meshShader_->uniform("uOffset"), m.offset.x, m.offset.y);
    glUniform1i(meshShader_->uniform("uUnlit"), m.unlit ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, tex ? tex->id() : 0);
    glBindVertexArray(gm->vao);
    glDrawElements(GL_TRIANGLES, gm->count, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
}

// A blob lies on the highest upward surface (plane or box top, taken axis-aligned) under the
// object; it shrinks and fades with the height above it.
void GlRenderer::drawShadows(const std::vector<DrawItem>& casters, const std::vector<DrawItem>& receivers,
                             const Mat4& viewProj) {
    if (casters.empty() || !shadowTexture_) return;
    GpuMesh* quad = mesh(MeshSpec{MeshShape::Plane, {1, 1, 1}});
    glUniform1i(meshShader_->uniform("uUnlit"), 1);
    glUniform2f(meshShader_->uniform("uTiling"), 1, 1);
    glUniform2f(meshShader_->uniform("uOffset"), 0, 0);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_->id());
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    for (const DrawItem& c : casters) {
        const MeshSpec& cs = c.renderer->mesh;
        float radius = (cs.shape == MeshShape::Box ? maxAbs(cs.size) * 0.5f : cs.radius) * maxAbs(c.scale);
        float bottom = c.position.y - radius;
        bool found = false;
        float top = 0;
        for (const DrawItem& r : receivers) {
            if (r.renderer == c.renderer) continue;
            const MeshSpec& rs = r.renderer->mesh;
            Vec3 half{rs.size.x * 0.5f * std::fabs(r.scale.x), rs.size.y * 0.5f * std::fabs(r.scale.y),
                      rs.size.z * 0.5f * std::fabs(r.scale.z)};
            float surface = r.position.y + (rs.shape == MeshShape::Box ? half.y : 0.0f);
            if (std::fabs(c.position.x - r.position.x) > half.x || std::fabs(c.position.z - r.position.z) > half.z)
                continue;
            if (surface > bottom + radius * 0.5f) continue;
            if (!found || surface > top) top = surface;
            found = true;
        }
        if (!found) continue;
        float height = std::max(0.0f, bottom - top);
        float fade = std::clamp(1.0f - height / 10.0f, 0.0f, 1.0f);
        if (fade <= 0) continue;
        float size = radius * 2.4f * (1.0f + height * 0.06f);
        Mat4 model = Mat4::trs({c.position.x, top + 0.01f, c.position.z}, Quat::identity(), {size, 1, size});
        Mat4 mvp = viewProj * model;
        glUniformMatrix4fv(meshShader_->uniform("uMVP"), 1, GL_FALSE, mvp.m);
        glUniformMatrix4fv(meshShader_->uniform("uModel"), 1, GL_FALSE, model.m);
        glUniform4f(meshShader_->uniform("uColor"), 1, 1, 1, 0.6f * fade);
        glBindVertexArray(quad->vao);
        glDrawElements(GL_TRIANGLES, quad->count, GL_UNSIGNED_INT, nullptr);
        ++drawCalls_;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::drawUi(const std::vector<UiDrawList::Item>& items, const UiBox* clip) {
    if (items.empty() || !sprites_->valid()) return;
    sprites_->begin();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const UiDrawList::Item& it = items[i];
        if (clip) {
            UiBox b = i < itemBounds_.size() ? itemBounds_[i] : bounds(it);
            if (b.x >= clip->x + clip->w || b.x + b.w <= clip->x || b.y >= clip->y + clip->h || b.y + b.h <= clip->y)
                continue;
        }
        if (it.isText)
            drawText(it.text);
        else
            drawSprite(it.sprite);
    }
    sprites_->end();
    drawCalls_ += sprites_->drawCallsSinceBegin();
}

namespace {
void grow(UiBox& into, const UiBox& b, bool& any) {
    if (b.w <= 0 || b.h <= 0) return;
    if (!any) {
        into = b;
        any = true;
        return;
    }
    float x1 = std::max(into.x + into.w, b.x + b.w), y1 = std::max(into.y + into.h, b.y + b.h);
    into.x = std::min(into.x, b.x);
    into.y = std::min(into.y, b.y);
    into.w = x1 - into.x;
    into.h = y1 - into.y;
}
}  // namespace

UiBox GlRenderer::bounds(const UiDrawList::Item& item) {
    if (item.isText) {
        TextLayout l = layoutText(item.text);
        UiBox out;
        bool any = false;
        if (l.fill) grow(out, {l.x, l.y, l.w, l.h}, any);
        if (l.ring) grow(out, l.ringBox, any);
        return out;
    }
    const UiSprite& s = item.sprite;
    if (s.rotation == 0.0f) return s.rect;
    float rad = s.rotation * kDeg2Rad, cs = std::fabs(std::cos(rad)), sn = std::fabs(std::sin(rad));
    float hw = (s.rect.w * cs + s.rect.h * sn) * 0.5f, hh = (s.rect.w * sn + s.rect.h * cs) * 0.5f;
    float cx = s.rect.x + s.rect.w * 0.5f, cy = s.rect.y + s.rect.h * 0.5f;
    return {cx - hw, cy - hh, 2 * hw, 2 * hh};
}

void GlRenderer::drawFlat(const UiDrawList& ui, Vec4 clear) {
    const std::vector<UiDrawList::Item>& items = ui.items();
    auto direct = [&] {
        cacheContent_ = CacheContent::None;
        itemBounds_.clear();
        glClearColor(clear.x, clear.y, clear.z, clear.w);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawUi(items, nullptr);
    };
    if (!cacheOn_ || !cache_->usable()) return direct();
    // A 2D-only frame is kept whole in the frame cache; only where the list changed is drawn
    // again: the changed items' old and new places, with everything that overlaps them.
    const bool full = cacheContent_ != CacheContent::Flat || !(clear == cachedClear_) || cache_->width() != vp_.width ||
                      cache_->height() != vp_.height;
    std::vector<UiBox> newBounds(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) newBounds[i] = bounds(items[i]);
    UiBox dirty;
    bool any = false;
    if (!full) {
        const std::size_t n0 = cachedUi_.size(), n1 = items.size();
        if (n0 == n1) {
            for (std::size_t i = 0; i < n1; ++i)
                if (!(cachedUi_[i] == items[i])) {
                    grow(dirty, itemBounds_[i], any);
                    grow(dirty, newBounds[i], any);
                }
        } else {
            std::size_t head = 0, tail = 0;
            while (head < n0 && head < n1 && cachedUi_[head] == items[head]) ++head;
            while (tail < n0 - head && tail < n1 - head && cachedUi_[n0 - 1 - tail] == items[n1 - 1 - tail]) ++tail;
            for (std::size_t i = head; i < n0 - tail; ++i) grow(dirty, itemBounds_[i], any);
            for (std::size_t i = head; i < n1 - tail; ++i) grow(dirty, newBounds[i], any);
        }
    }
    if (!cache_->bindForDrawing(vp_.width, vp_.height)) return direct();
    glViewport(0, 0, vp_.width, vp_.height);
    glScissor(0, 0, vp_.width, vp_.height);
    itemBounds_ = std::move(newBounds);
    if (full) {
        glClearColor(clear.x, clear.y, clear.z, clear.w);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawUi(items, nullptr);
    } else if (any) {
        // Whole device pixels around the changed box, a pixel more for filtering at the edges.
        float scale = vp_.height / UiDrawList::kReferenceHeight;
        int x0 = std::max(0, static_cast<int>(std::floor(dirty.x * scale)) - 1);
        int y0 = std::max(0, static_cast<int>(std::floor(dirty.y * scale)) - 1);
        int x1 = std::min(vp_.width, static_cast<int>(std::ceil((dirty.x + dirty.w) * scale)) + 1);
        int y1 = std::min(vp_.height, static_cast<int>(std::ceil((dirty.y + dirty.h) * scale)) + 1);
        if (x1 > x0 && y1 > y0) {
            glScissor(x0, y0, x1 - x0, y1 - y0);
            glClearColor(clear.x, clear.y, clear.z, clear.w);
            glClear(GL_COLOR_BUFFER_BIT);
            UiBox clip{x0 / scale, y0 / scale, (x1 - x0) / scale, (y1 - y0) / scale};
            drawUi(items, &clip);
        }
    }
    if (full || any) cachedUi_ = items;
    cachedClear_ = clear;
    cacheContent_ = CacheContent::Flat;
    FrameCache::bindWindow();
    glViewport(vp_.x, vp_.y, vp_.width, vp_.height);
    glScissor(vp_.x, vp_.y, vp_.width, vp_.height);
    if (!cache_->copyToWindow(vp_.x, vp_.y, false)) direct();
}

Texture* GlRenderer::pictureTexture(const std::shared_ptr<const Picture>& picture) {
    auto it = pictureTextures_.find(picture.get());
    if (it != pictureTextures_.end() && it->second.picture.lock() == picture) return it->second.texture.get();
    PictureTexture pt{picture, Texture::upload(*picture, false)};
    Texture* raw = pt.texture.get();
    pictureTextures_[picture.get()] = std::move(pt);
    return raw;
}

void GlRenderer::drawSprite(const UiSprite& s) {
    Texture* tex = s.picture          ? pictureTexture(s.picture)
                   : s.sprite.empty() ? textures_->white()
                                      : textures_->get(s.sprite, false);
    if (!tex) return;
    if (!s.picture && !s.sprite.empty() && !tex->hasMipmaps()) {
        // Drawn no smaller than the picture and upright, a sprite samples only the picture's own
        // level (the magnifying filter); shown smaller, turned or sliced, it needs the chain.
        const float scale = vp_.height / UiDrawList::kReferenceHeight;
        if (s.rotation != 0.0f || (s.slice > 0 && s.fill == UiFill::None) || s.rect.w * scale < tex->width() ||
            s.rect.h * scale < tex->height())
            textures_->get(s.sprite, true);
    }
    float amount = std::clamp(s.fillAmount, 0.0f, 1.0f);
    if (s.fill != UiFill::None && amount <= 0) return;
    UiBox r = s.rect;
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;  // v0 = top of the picture
    if (s.fill == UiFill::Horizontal) {
        float w = r.w * amount;
        if (s.fillFromEnd) {
            r.x += r.w - w;
            u0 = 1 - amount;
        } else {
            u1 = amount;
        }
        r.w = w;
    } else if (s.fill == UiFill::Vertical) {
        float h = r.h * amount;
        if (s.fillFromEnd) {
            r.y += r.h - h;
            v1 = amount;
        } else {
            v0 = 1 - amount;
        }
        r.h = h;
    }
    Vec2 c{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    float rad = s.rotation * kDeg2Rad, cs = std::cos(rad), sn = std::sin(rad);
    auto place = [&](float x, float y, float u, float v) {
        Vec2 d{x - c.x, y - c.y};
        return SpriteBatch::Vertex{{c.x + d.x * cs - d.y * sn, c.y + d.x * sn + d.y * cs}, {u, v}, s.color};
    };
    if (s.fill == UiFill::Radial360 && amount < 1.0f) {
        // From fillStart in the fill's direction, as a fan of thin slices.
        int slices = std::max(1, static_cast<int>(std::ceil(amount * 48)));
        SpriteBatch::Vertex centre = place(c.x, c.y, 0.5f, 0.5f);
        const float start = s.fillStart * kDeg2Rad, turn = s.fillClockwise ? 6.2831853f : -6.2831853f;
        auto edge = [&](float t) {
            float a = start + t * turn;
            float dx = std::sin(a), dy = std::cos(a);
            float k = 1.0f / std::max(std::fabs(dx), std::fabs(dy));  // out to the square's border
            float px = dx * k * 0.5f, py = dy * k * 0.5f;
            return place(c.x + px * r.w, c.y + py * r.h, 0.5f + px, 0.5f - py);
        };
        for (int i = 0; i < slices; ++i)
            sprites_->triangle(tex, centre, edge(amount * (i + 1) / slices), edge(amount * i / slices));
        return;
    }
    if (s.slice > 0 && s.fill == UiFill::None) {
        float b = std::min({s.slice, r.w * 0.5f, r.h * 0.5f});
        float bu = std::min(0.5f, s.slice / tex->width()), bv = std::min(0.5f, s.slice / tex->height());
        const float xs[4] = {r.x, r.x + b, r.x + r.w - b, r.x + r.w}, us[4] = {0, bu, 1 - bu, 1};
        const float ys[4] = {r.y, r.y + b, r.y + r.h - b, r.y + r.h}, vs[4] = {1, 1 - bv, bv, 0};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                SpriteBatch::Vertex q[4] = {
                    place(xs[i], ys[j], us[i], vs[j]), place(xs[i + 1], ys[j], us[i + 1], vs[j]),
                    place(xs[i + 1], ys[j + 1], us[i + 1], vs[j + 1]), place(xs[i], ys[j + 1], us[i], vs[j + 1])};
                sprites_->quad(tex, q);
            }
        return;
    }
    SpriteBatch::Vertex q[4] = {place(r.x, r.y, u0, v1), place(r.x + r.w, r.y, u1, v1),
                                place(r.x + r.w, r.y + r.h, u1, v0), place(r.x, r.y + r.h, u0, v0)};
    sprites_->quad(tex, q);
}

Texture* GlRenderer::textTexture(const std::string& text, int pixelSize, bool bold, int outline, int wrapWidth) {
    auto key = std::make_tuple(text, pixelSize, bold, outline, wrapWidth);
    auto it = textTextures_.find(key);
    if (it != textTextures_.end()) {
        it->second.lastUse = frame_;
        return it->second.texture.get();
    }
    if (textTextures_.size() > 1024) textTextures_.clear();  // counters make many short-lived texts
    const Picture& img = text_->render(text, pixelSize, bold, outline, wrapWidth);
    auto tex = img.empty() ? nullptr : Texture::upload(img, false);
    text_->forget(text, pixelSize, bold, outline, wrapWidth);  // the texture holds its pixels now
    Texture* raw = tex.get();
    textTextures_.emplace(key, TextTexture{std::move(tex), frame_});
    return raw;
}

void GlRenderer::fontsChanged() {
    if (text_->fontsChanged()) textTextures_.clear();
}

Vec2 GlRenderer::measureText(const std::string& text, float fontSize, bool bold, float wrapWidth) {
    float scale = vp_.height / UiDrawList::kReferenceHeight;
    int px = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    int wrap = wrapWidth > 0 ? std::max(1, static_cast<int>(wrapWidth * scale)) : 0;
    const Picture& img = text_->render(text, px, bold, 0, wrap);
    return {img.width / scale, img.height / scale};
}

GlRenderer::TextLayout GlRenderer::layoutText(const UiText& t) {
    TextLayout l;
    float scale = vp_.height / UiDrawList::kReferenceHeight;
    int px = std::max(1, static_cast<int>(std::lround(t.fontSize * scale)));
    int wrapWidth = t.wrap ? std::max(1, static_cast<int>(t.rect.w * scale)) : 0;
    Texture* fill = textTexture(t.text, px, t.bold, 0, wrapWidth);
    if (t.shrinkToFit) {
        int minPx = std::max(1, px * 2 / 5);
        while (fill && px > minPx &&
               (fill->width() > t.rect.w * scale + 0.5f || fill->height() > t.rect.h * scale + 0.5f)) {
            px = std::max(minPx, px * 9 / 10);
            fill = textTexture(t.text, px, t.bold, 0, wrapWidth);
        }
    }
    if (!fill) return l;
    l.fill = fill;
    int outline = t.outline.w > 0 ? std::max(1, static_cast<int>(std::lround(t.outlineSize * scale))) : 0;
    l.w = fill->width() / scale;
    l.h = fill->height() / scale;
    float x = t.align == UiAlign::Left    ? t.rect.x
              : t.align == UiAlign::Right ? t.rect.x + t.rect.w - l.w
                                          : t.rect.x + (t.rect.w - l.w) * 0.5f;
    float y = t.valign == UiVAlign::Bottom ? t.rect.y
              : t.valign == UiVAlign::Top  ? t.rect.y + t.rect.h - l.h
                                           : t.rect.y + (t.rect.h - l.h) * 0.5f;
    // Snap to whole device pixels so glyphs stay sharp.
    l.x = std::round(x * scale) / scale;
    l.y = std::round(y * scale) / scale;
    if (outline > 0) {
        if (Texture* ring = textTexture(t.text, px, t.bold, outline, wrapWidth)) {
            float o = outline / scale;
            l.ring = ring;
            l.ringBox = {l.x - o, l.y - o, ring->width() / scale, ring->height() / scale};
        }
    }
    return l;
}

void GlRenderer::drawText(const UiText& t) {
    TextLayout l = layoutText(t);
    if (!l.fill) return;
    // Text that does not fit its box is clipped to it (with half a font size of slack for glyphs
    // that reach past a tight box), never drawn as a band across the screen.
    const float slack = t.fontSize * 0.5f + t.outlineSize;
    const float bx0 = t.rect.x - slack, bx1 = t.rect.x + t.rect.w + slack;
    const float by0 = t.rect.y - slack, by1 = t.rect.y + t.rect.h + slack;
    auto quad = [&](Texture* tex, float qx, float qy, float qw, float qh, Vec4 color) {
        const float x0 = std::max(qx, bx0), x1 = std::min(qx + qw, bx1);
        const float y0 = std::max(qy, by0), y1 = std::min(qy + qh, by1);
        if (x1 <= x0 || y1 <= y0 || qw <= 0 || qh <= 0) return;
        const float u0 = (x0 - qx) / qw, u1 = (x1 - qx) / qw;
        const float vBottom = 1 - (y0 - qy) / qh, vTop = 1 - (y1 - qy) / qh;
        SpriteBatch::Vertex q[4] = {{{x0, y0}, {u0, vBottom}, color},
                                    {{x1, y0}, {u1, vBottom}, color},
                                    {{x1, y1}, {u1, vTop}, color},
                                    {{x0, y1}, {u0, vTop}, color}};
        sprites_->quad(tex, q);
    };
    if (l.ring) {
        Vec4 oc = t.outline;
        oc.w *= t.color.w;
        quad(l.ring, l.ringBox.x, l.ringBox.y, l.ringBox.w, l.ringBox.h, oc);
    }
    quad(l.fill, l.x, l.y, l.w, l.h, t.color);
}

void GlRenderer::setFrameCache(bool on) {
    cacheOn_ = on;
    cacheContent_ = CacheContent::None;
}

bool GlRenderer::frameCacheInUse() const {
    return cacheOn_ && cache_->usable() && cacheContent_ != CacheContent::None;
}

void GlRenderer::finish() {
    glFinish();
}

void GlRenderer::frameQueued() {
#ifdef __EMSCRIPTEN__
    return;  // a page cannot block on the GPU; the browser holds back frames in flight itself
#endif
    if (GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)) frameFences_.push_back(fence);
    while (frameFences_.size() > kFramesInFlight) {
        auto oldest = static_cast<GLsync>(frameFences_.front());
        frameFences_.pop_front();
        // Without a time limit that a slow software rasterizer could run over: wait until done.
        while (glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000) == GL_TIMEOUT_EXPIRED) {
        }
        glDeleteSync(oldest);
    }
}

Picture GlRenderer::readPixels() {
    Picture img;
    img.width = vp_.width;
    img.height = vp_.height;
    img.rgba.resize(static_cast<std::size_t>(img.width) * img.height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(vp_.x, vp_.y, vp_.width, vp_.height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    // GL reads bottom row first; the rows are turned over in place (a screen-sized copy less).
    const std::size_t row = static_cast<std::size_t>(img.width) * 4;
    for (int y = 0; y < img.height / 2; ++y)
        std::swap_ranges(img.rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
                         img.rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         img.rgba.begin() + static_cast<std::ptrdiff_t>((img.height - 1 - y) * row));
    for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

}  // namespace hf
