/*
 * Draws lit meshes, blob shadows and blended surfaces with four variants of one shader. A frame
 * runs begin(), drawOpaque(), drawBlended() and end(): begin() stores the view and sets the
 * uniforms shared by all items, and drawItem() sets the rest for each one. Meshes are built and
 * uploaded the first time a spec is asked for. kept_ selects the variants that also test against a
 * depth texture on unit 1, and current_ remembers the bound program, so code that binds one
 * directly must reset it to -1.
 */
#include "engine/render/MeshPass.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/GlHeaders.h"
#include "engine/render/GlShader.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace hf {

namespace {

// The variants are built from these sources with FLAT_FACES and KEPT_DEPTH defined or not.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uMVP;
uniform mat4 uModel;
uniform vec2 uTiling;
uniform vec2 uOffset;
uniform vec3 uEye;
out vec2 vUv;
#ifdef FLAT_FACES
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
// On a flat face the normal n is the same everywhere, and a product with the way to the eye
// (eye - point) changes in step with the point: those products are interpolated, and only the
// length of the way to the eye is left to each pixel.
out vec3 vToEye;        // eye - point
out float vNormalEye;   // n . (eye - point)
out float vLightEye;    // toLight . (eye - point)
flat out float vNormalLight;  // n . toLight
flat out vec3 vLight;   // ambient and diffuse light, the same all over the face
#else
out vec3 vNormal;
out vec3 vToEye;
#endif
void main() {
    vec3 world = (uModel * vec4(aPos, 1.0)).xyz;
    vUv = aUv * uTiling + uOffset;
    vToEye = uEye - world;
#ifdef FLAT_FACES
    vec3 n = normalize(mat3(uModel) * aNormal);
    if (dot(n, vToEye) < 0.0) n = -n;  // both sides of double-sided surfaces face the viewer
    vNormalEye = dot(n, vToEye);
    vLightEye = dot(uToLight, vToEye);
    vNormalLight = dot(n, uToLight);
    vLight = mix(uGround, uSky, n.y * 0.5 + 0.5) + uLightColor * max(vNormalLight, 0.0) * 0.55;
#else
    vNormal = mat3(uModel) * aNormal;
#endif
    gl_Position = uMVP * vec4(aPos, 1.0);
})";

// The light's direction comes normalised and turned toward the light (uToLight); the highlight
// and rim powers are spelled out as products, which the software rasterizer runs far faster than
// pow() for the same result.
const char* kMeshFragment = R"(
in vec2 vUv;
#ifdef FLAT_FACES
in vec3 vToEye;
in float vNormalEye;
in float vLightEye;
flat in float vNormalLight;
flat in vec3 vLight;
#else
in vec3 vNormal;
in vec3 vToEye;
#endif
uniform sampler2D uTex;
uniform vec4 uColor;
uniform int uUnlit;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
#ifdef KEPT_DEPTH
uniform sampler2D uKeptDepth;
uniform ivec2 uKeptOrigin;
#endif
out vec4 fragColor;
void main() {
#ifdef KEPT_DEPTH
    // The depth test of a 24-bit depth buffer: both depths as its whole steps, so a fragment that
    // ties with the kept scene passes or fails as it would in one depth buffer.
    const float kSteps = 16777215.0;
    float kept = texelFetch(uKeptDepth, ivec2(gl_FragCoord.xy) - uKeptOrigin, 0).r;
    if (roundEven(gl_FragCoord.z * kSteps) > roundEven(kept * kSteps)) discard;
#endif
    vec4 base = texture(uTex, vUv) * uColor;
    if (base.a < 0.02) discard;
    if (uUnlit != 0) { fragColor = base; return; }
#ifdef FLAT_FACES
    // n . h with h = normalize(toLight + toEye): (n . toLight + n . toEye) / |toLight + toEye|,
    // where |toLight + toEye|^2 = 2 + 2 toLight . toEye.
    float toEyeScale = inversesqrt(dot(vToEye, vToEye));
    float facing = abs(vNormalEye * toEyeScale);
    float s = max((vNormalLight + facing) * inversesqrt(max(2.0 + 2.0 * vLightEye * toEyeScale, 1e-8)), 0.0);
    vec3 light = vLight;
#else
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(vToEye);
    float facing = dot(n, toEye);
    if (facing < 0.0) {  // both sides of double-sided surfaces face the viewer
        n = -n;
        facing = -facing;
    }
    vec3 light = mix(uGround, uSky, n.y * 0.5 + 0.5) + uLightColor * max(dot(n, uToLight), 0.0) * 0.55;
    float s = max(dot(n, normalize(uToLight + toEye)), 0.0);
#endif
    float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8, s32 = s16 * s16;
    float spec = s32 * s8 * 0.25;  // s^40
    float r = 1.0 - facing;
    float rim = r * r * r * 0.12;
    fragColor = vec4(base.rgb * light + uLightColor * spec + vec3(rim), base.a);
})";

// Bit 0 of variant turns on FLAT_FACES and bit 1 KEPT_DEPTH, so 3 defines both; kFlat and kKept
// must agree with these bits. The version line has to stay first and keep this exact spelling,
// because GlShader matches it to swap in the browser's version.
std::string variantSource(const char* body, int variant) {
    std::string s = "#version 330 core\n";
    if (variant & 1) s += "#define FLAT_FACES 1\n";
    if (variant & 2) s += "#define KEPT_DEPTH 1\n";
    return s + body;
}

// Builds a black picture whose alpha falls smoothly from the centre to 0 at the inscribed circle.
// Halfway out d is 0.5, so a is 0.5 and 0.25 x (3 - 1) keeps it at 0.5, stored as 127.
Picture shadowImage() {
    const int n = 64;
    Picture img;
    img.width = img.height = n;
    img.rgba.resize(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Sampling at pixel centres, hence the + 0.5, keeps the blob symmetric about the
            // middle of the picture.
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

}  // namespace

// The sign of the upper 3x3 determinant tells whether the matrix reverses winding. A scale of (-1,
// 1, 1) gives -1 and mirrors; (-1, -1, 1) gives +1, as two flips cancel. A determinant of 0 counts
// as not mirrored.
bool MeshPass::mirrors(const Mat4& m) {
    float det = m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
                m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
                m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
    return det < 0;
}

namespace {

// Closed meshes whose faces wind counter-clockwise seen from outside: their inside faces are
// never seen and are culled before they are shaded.
bool closedShape(MeshShape s) {
    return s == MeshShape::Box || s == MeshShape::Sphere || s == MeshShape::Cylinder;
}

float maxAbs(Vec3 v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

}  // namespace

// Owns its GL objects and deletes them in the destructor, so the context must still be current
// when the pass is destroyed.
struct MeshPass::GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int count = 0;
    ~GpuMesh() {
        if (ibo) glDeleteBuffers(1, &ibo);
        if (vbo) glDeleteBuffers(1, &vbo);
        if (vao) glDeleteVertexArrays(1, &vao);
    }
};

// One shader variant and the locations of the uniforms set for every item.
struct MeshPass::Program {
    // The temporary source strings live until the GlShader constructor returns, which is long
    // enough because it keeps no pointer to them. Looking the locations up once here spares
    // drawItem() a map search by name for each uniform.
    explicit Program(int variant)
        : shader(variantSource(kMeshVertex, variant).c_str(), variantSource(kMeshFragment, variant).c_str(),
                 "mesh") {
        mvp = shader.uniform("uMVP");
        model = shader.uniform("uModel");
        color = shader.uniform("uColor");
        tiling = shader.uniform("uTiling");
        offset = shader.uniform("uOffset");
        unlit = shader.uniform("uUnlit");
    }
    GlShader shader;
    // Stays -1 where the program is invalid or lacks the uniform, and GL ignores writes to that
    // location.
    int mvp = -1, model = -1, color = -1, tiling = -1, offset = -1, unlit = -1;
};

// The flat variant computes light once per face and hands it on uninterpolated, so a shape belongs
// here only if all the vertices of each face share one normal. A curved shape would show facets.
bool MeshPass::flatFaces(MeshShape shape) {
    return shape == MeshShape::Box || shape == MeshShape::Plane || shape == MeshShape::Quad;
}

// Compiles all four variants up front, so a GL context must already be current.
MeshPass::MeshPass(TextureCache& textures) : textures_(textures) {
    for (int v = 0; v < 4; ++v) programs_[static_cast<std::size_t>(v)] = std::make_unique<Program>(v);
    shadowTexture_ = Texture::upload(shadowImage());
    // Surfaces take the nearest level of a picture's chain, filtered within it: half the reads of
    // blending two levels, the largest part of a software rasterizer's cost for a whole court.
    glGenSamplers(1, &nearestLevel_);
    glSamplerParameteri(nearestLevel_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glSamplerParameteri(nearestLevel_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(nearestLevel_, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(nearestLevel_, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

MeshPass::~MeshPass() {
    if (nearestLevel_) glDeleteSamplers(1, &nearestLevel_);
}

// Expects texture unit 0 to be active, since glBindTexture acts on the active unit while
// glBindSampler names unit 0. The sampler overrides the texture's own filtering. Its mipmap filter
// would make a texture without a full chain incomplete, so such a texture keeps its own settings.
void MeshPass::bindTexture(const Texture* tex) {
    glBindTexture(GL_TEXTURE_2D, tex ? tex->id() : 0);
    glBindSampler(0, tex && tex->hasMipmaps() ? nearestLevel_ : 0);
}

// One failed variant makes the whole pass invalid, since any of them may be needed by an item.
bool MeshPass::valid() const {
    return std::all_of(programs_.begin(), programs_.end(), [](const auto& p) { return p->shader.valid(); });
}

// Finds the mesh by comparing specs one by one and uploads it on a miss. Each GpuMesh sits behind
// a unique_ptr, so pointers handed out earlier stay good when the list grows.
MeshPass::GpuMesh* MeshPass::mesh(const MeshSpec& spec) {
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
    // The vertex array records this index buffer binding, so it must be made while the vertex
    // array is bound, and the array is unbound before other code can change it.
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
    // Draw calls need the number of indices, not of triangles or vertices.
    gpu->count = static_cast<int>(cpu.indices().size());
    meshes_.emplace_back(spec, std::move(gpu));
    return meshes_.back().second.get();
}

// Sets the state that the draw methods rely on and must run before them. A keptDepth of 0 means
// there is no earlier depth to test against; otherwise keptOrigin is the window pixel at which
// that texture's first texel lies.
void MeshPass::begin(const View& view, unsigned keptDepth, Vec2 keptOrigin) {
    view_ = view;
    kept_ = keptDepth ? kKept : 0;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);  // open and double-sided meshes (planes, nets) show both sides
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    if (keptDepth) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, keptDepth);
    }
    // Unit 0 has to be active again, because bindTexture() binds to whichever unit is active.
    glActiveTexture(GL_TEXTURE0);
    // The shaders use this vector as a unit vector pointing toward the light, so it is reversed
    // and normalised once here.
    const Vec3 toLight = (view.light.direction * -1.0f).normalized();
    const LightSettings& l = view.light;
    for (int v = 0; v < 4; ++v) {
        // Only the two variants that match kept_ can be used before end(), so the other two are
        // skipped.
        if ((v & kKept) != kept_) continue;
        GlShader& s = programs_[static_cast<std::size_t>(v)]->shader;
        if (!s.valid()) continue;
        s.use();
        glUniform3f(s.uniform("uToLight"), toLight.x, toLight.y, toLight.z);
        glUniform3f(s.uniform("uLightColor"), l.color.x, l.color.y, l.color.z);
        glUniform3f(s.uniform("uSky"), l.skyAmbient.x, l.skyAmbient.y, l.skyAmbient.z);
        glUniform3f(s.uniform("uGround"), l.groundAmbient.x, l.groundAmbient.y, l.groundAmbient.z);
        glUniform3f(s.uniform("uEye"), view.eye.x, view.eye.y, view.eye.z);
        glUniform1i(s.uniform("uTex"), 0);
        if (kept_) {
            glUniform1i(s.uniform("uKeptDepth"), 1);
            glUniform2i(s.uniform("uKeptOrigin"), static_cast<int>(keptOrigin.x), static_cast<int>(keptOrigin.y));
        }
    }
    // The loop leaves the last variant bound without recording it, so the next use() must bind
    // afresh.
    current_ = -1;
}

// Adds the kept-depth bit itself, so callers pass only kFlat or kCurved. Binding is skipped when
// the program is already current, which makes runs of similar items cheaper.
MeshPass::Program& MeshPass::use(int variant) {
    Program& p = *programs_[static_cast<std::size_t>(variant | kept_)];
    if (current_ != (variant | kept_)) {
        p.shader.use();
        current_ = variant | kept_;
    }
    return p;
}

void MeshPass::drawOpaque(const std::vector<const Item*>& items) {
    for (const Item* it : items) {
        if (closedShape(it->renderer->mesh.shape)) {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            // A mirrored view or a mirrored model each reverses the winding on screen, and both
            // together cancel out. A box scaled by (-1, 1, 1) in an unmirrored view therefore
            // counts clockwise faces as front; otherwise its outer faces would be culled.
            glFrontFace(view_.mirrors != mirrors(it->model) ? GL_CW : GL_CCW);
        } else {
            glDisable(GL_CULL_FACE);
        }
        drawItem(*it);
    }
    // Blended items come next and must show both sides, whatever the last opaque item left
    // enabled.
    glDisable(GL_CULL_FACE);
}

// Sets every per-item uniform on each call, so nothing left by an earlier item or by the shadows
// carries over.
void MeshPass::drawItem(const Item& item) {
    const MeshRenderer& mr = *item.renderer;
    GpuMesh* gm = mesh(mr.mesh);
    Program& p = use(flatFaces(mr.mesh.shape) ? kFlat : kCurved);
    Texture* tex = mr.material.texture.empty() ? nullptr : textures_.get(mr.material.texture);
    // Without a texture the white one stands in, so the shader's product of texture and colour
    // leaves the material's colour unchanged.
    if (!tex) tex = textures_.white();
    Mat4 mvp = view_.viewProj * item.model;
    glUniformMatrix4fv(p.mvp, 1, GL_FALSE, mvp.m);
    glUniformMatrix4fv(p.model, 1, GL_FALSE, item.model.m);
    const Material& m = mr.material;
    glUniform4f(p.color, m.color.x, m.color.y, m.color.z, m.color.w);
    glUniform2f(p.tiling, m.tiling.x, m.tiling.y);
    glUniform2f(p.offset, m.offset.x, m.offset.y);
    glUniform1i(p.unlit, m.unlit ? 1 : 0);
    bindTexture(tex);
    glBindVertexArray(gm->vao);
    glDrawElements(GL_TRIANGLES, gm->count, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
}

// Draws the shadows first so that blended items cover them. Items are blended in the order given,
// and since they write no depth, that order decides which one appears on top.
void MeshPass::drawBlended(const std::vector<Item>& casters, const std::vector<Item>& receivers,
                           const std::vector<Item>& items) {
    glEnable(GL_BLEND);
    // Alpha has its own factors so that it adds up as coverage. Half-transparent over opaque gives
    // 0.5 + 1 x 0.5 = 1; using the colour factors would give 0.25 + 0.5 = 0.75 and leave the
    // target partly transparent.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawShadows(casters, receivers);
    for (const Item& it : items) drawItem(it);
    // Depth writes must come back on, as the mask also blocks clearing the depth buffer.
    glDepthMask(GL_TRUE);
}

void MeshPass::end() {
    // A sampler left on unit 0 would override the filtering and wrapping of textures that later
    // draws bind there.
    glBindSampler(0, 0);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // This test must come before kept_ is reset below, or the depth texture would stay bound to
    // unit 1.
    if (kept_) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
    }
    kept_ = 0;
    current_ = -1;
}

// A blob lies on the highest upward surface (plane or box top, taken axis-aligned) under the
// object; it shrinks and fades with the height above it.
void MeshPass::drawShadows(const std::vector<Item>& casters, const std::vector<Item>& receivers) {
    if (casters.empty() || !shadowTexture_) return;
    GpuMesh* quad = mesh(MeshSpec{MeshShape::Plane, {1, 1, 1}});
    Program& p = use(kFlat);
    // Unlit output is just texture times colour, which gives pure black with the blob's alpha.
    // Tiling and offset are reset because an earlier item may have changed them.
    glUniform1i(p.unlit, 1);
    glUniform2f(p.tiling, 1, 1);
    glUniform2f(p.offset, 0, 0);
    bindTexture(shadowTexture_.get());
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The negative offset pulls the blob toward the viewer in depth, so it does not flicker
    // against the surface it lies on.
    glPolygonOffset(-1.0f, -4.0f);
    for (const Item& c : casters) {
        const MeshSpec& cs = c.renderer->mesh;
        // Treats the caster as a ball: a box counts half its longest side, other shapes their
        // spec's radius, each times the largest scale. A 1 x 2 x 1 box at scale 1 gets radius 1.
        float radius = (cs.shape == MeshShape::Box ? maxAbs(cs.size) * 0.5f : cs.radius) * maxAbs(c.scale);
        float bottom = c.position.y - radius;
        bool found = false;
        float top = 0;
        for (const Item& r : receivers) {
            // Without this an object that both casts and receives could shadow itself.
            if (r.renderer == c.renderer) continue;
            const MeshSpec& rs = r.renderer->mesh;
            Vec3 half{rs.size.x * 0.5f * std::fabs(r.scale.x), rs.size.y * 0.5f * std::fabs(r.scale.y),
                      rs.size.z * 0.5f * std::fabs(r.scale.z)};
            float surface = r.position.y + (rs.shape == MeshShape::Box ? half.y : 0.0f);
            // Only the caster's centre is tested, so a blob near an edge can reach past the
            // surface.
            if (std::fabs(c.position.x - r.position.x) > half.x || std::fabs(c.position.z - r.position.z) > half.z)
                continue;
            // Surfaces up to half a radius above the caster's lowest point still count, so an
            // object sunk slightly into the floor keeps its shadow. Higher ones are taken to be
            // beside or above it.
            if (surface > bottom + radius * 0.5f) continue;
            if (!found || surface > top) top = surface;
            found = true;
        }
        if (!found) continue;
        float height = std::max(0.0f, bottom - top);
        // The blob fades out evenly and is gone at height 10.
        float fade = std::clamp(1.0f - height / 10.0f, 0.0f, 1.0f);
        if (fade <= 0) continue;
        // The blob widens with height as it fades. Radius 0.5 at height 2 gives size 1.2 x 1.12 =
        // 1.344 and, with a fade of 0.8, an opacity of 0.48.
        float size = radius * 2.4f * (1.0f + height * 0.06f);
        Mat4 model = Mat4::trs({c.position.x, top + 0.01f, c.position.z}, Quat::identity(), {size, 1, size});
        Mat4 mvp = view_.viewProj * model;
        glUniformMatrix4fv(p.mvp, 1, GL_FALSE, mvp.m);
        glUniformMatrix4fv(p.model, 1, GL_FALSE, model.m);
        glUniform4f(p.color, 1, 1, 1, 0.6f * fade);
        glBindVertexArray(quad->vao);
        glDrawElements(GL_TRIANGLES, quad->count, GL_UNSIGNED_INT, nullptr);
        ++drawCalls_;
    }
    // Left on, the offset would also shift the blended items that drawBlended() draws next.
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Issues one real draw with the chosen variant, blending and texture, so that work a driver puts
// off until first use happens here. Call it outside begin() and end(), because it switches depth
// testing off and unbinds unit 1.
void MeshPass::warm(bool flat, bool blended, const Texture* sample, unsigned keptDepth) {
    Program& p = *programs_[static_cast<std::size_t>((flat ? kFlat : kCurved) | (keptDepth ? kKept : 0))];
    if (!p.shader.valid() || !sample) return;
    // A plane facing the view over the lower-left pixel of the viewport, fully transparent: the
    // shader drops every fragment.
    GpuMesh* plane = mesh(MeshSpec{MeshShape::Plane, {1, 1, 1}});
    GLint vp[4] = {};
    glGetIntegerv(GL_VIEWPORT, vp);
    // One pixel is enough to run the fragment shader; the caller's viewport is put back at the
    // end.
    glViewport(vp[0], vp[1], 1, 1);
    if (keptDepth) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, keptDepth);
        glActiveTexture(GL_TEXTURE0);
    }
    // Stands the plane upright at four times its size, so it spans -2 to 2 and covers the whole -1
    // to 1 clip range. No camera is involved, so the same matrix serves as both transforms.
    const Mat4 m = Mat4::trs({0, 0, 0}, Quat::euler(-90, 0, 0), {4, 1, 4});
    p.shader.use();
    glUniformMatrix4fv(p.mvp, 1, GL_FALSE, m.m);
    glUniformMatrix4fv(p.model, 1, GL_FALSE, m.m);
    // Zero alpha falls under the shader's 0.02 cut-off, so neither colour nor depth is written
    // even with the depth mask on.
    glUniform4f(p.color, 1, 1, 1, 0);
    glUniform2f(p.tiling, 1, 1);
    glUniform2f(p.offset, 0, 0);
    glUniform1i(p.unlit, 0);
    glUniform1i(p.shader.uniform("uTex"), 0);
    if (keptDepth) glUniform1i(p.shader.uniform("uKeptDepth"), 1);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(blended ? GL_FALSE : GL_TRUE);
    if (blended) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    bindTexture(sample);
    glBindVertexArray(plane->vao);
    glDrawElements(GL_TRIANGLES, plane->count, GL_UNSIGNED_INT, nullptr);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    glBindSampler(0, 0);
    glViewport(vp[0], vp[1], vp[2], vp[3]);
    if (keptDepth) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
    }
    // The program was bound without use(), so the record of the current one no longer holds.
    current_ = -1;
}

}  // namespace hf
