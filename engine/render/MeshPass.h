#pragma once
// MeshPass: the drawing of the 3D pass. Owns the GPU meshes made from MeshSpecs and the mesh
// shader in its variants: flat faces (boxes, planes, quads) get their ambient and diffuse light
// once a face, curved surfaces a pixel at a time; either can drop the fragments behind a kept
// depth picture (the still scene of the frame cache, not copied into the window). Pictures are
// sampled from the nearest level of their mipmap chain. Draws opaque items near to far, the soft
// shadow blobs and the transparent items back to front through one view; textures come from the
// renderer's TextureCache. Needs the GL context current.

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/LightSettings.h"
#include "engine/render/MeshRenderer.h"

namespace hf {

class GlShader;
class Texture;
class TextureCache;

class MeshPass {
public:
    // One object to draw, as the frame found it.
    struct Item {
        const MeshRenderer* renderer = nullptr;
        Mat4 model;
        Vec3 position;
        Vec3 scale{1, 1, 1};
        float distance = 0;  // from the eye
    };
    // The camera and light of one frame.
    struct View {
        Mat4 viewProj;
        Vec3 eye;
        bool mirrors = false;  // the view matrix turns triangle winding around
        LightSettings light;
    };

    explicit MeshPass(TextureCache& textures);
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    // False when a shader variant failed to build (logged).
    bool valid() const;

    // Starts drawing into the bound framebuffer: depth test on, blending off. With `keptDepth`
    // (a depth texture of the viewport's size whose lower-left pixel is the framebuffer's pixel
    // `keptOrigin`), every fragment behind the kept depth is dropped.
    void begin(const View& view, unsigned keptDepth = 0, Vec2 keptOrigin = {});
    // Opaque items in the order given (near to far lets the depth test turn away hidden pixels
    // before they are shaded).
    void drawOpaque(const std::vector<const Item*>& items);
    // Shadow blobs of `casters` on the highest upward surface of `receivers` under each, then
    // the transparent `items` in the order given; blending on, depth writes off.
    void drawBlended(const std::vector<Item>& casters, const std::vector<Item>& receivers,
                     const std::vector<Item>& items);
    // Depth test and blending off again.
    void end();

    // Builds the drawing code of one shader variant for one state (see ShaderWarmUp): the flat
    // or curved variant, opaque or blended, sampling a texture of `sample`'s kind, over the kept
    // depth picture `keptDepth` or none; one draw that changes no pixel of the bound framebuffer.
    void warm(bool flat, bool blended, const Texture* sample, unsigned keptDepth);

    int drawCalls() const { return drawCalls_; }
    void resetDrawCalls() { drawCalls_ = 0; }
    std::size_t meshCount() const { return meshes_.size(); }

    // Meshes whose faces are flat (a normal a face): lit once a face.
    static bool flatFaces(MeshShape shape);
    // Whether a matrix mirrors (its upper 3x3 part has a negative determinant), and so turns the
    // winding of triangles around.
    static bool mirrors(const Mat4& m);

private:
    struct GpuMesh;
    struct Program;
    enum Variant { kCurved = 0, kFlat = 1, kKept = 2 };  // bits

    GpuMesh* mesh(const MeshSpec& spec);
    Program& use(int variant);
    void drawItem(const Item& item);
    // Binds a picture to unit 0; a mipmapped one through the nearest-level sampler.
    void bindTexture(const Texture* tex);
    void drawShadows(const std::vector<Item>& casters, const std::vector<Item>& receivers);

    TextureCache& textures_;
    std::array<std::unique_ptr<Program>, 4> programs_;
    std::vector<std::pair<MeshSpec, std::unique_ptr<GpuMesh>>> meshes_;
    std::unique_ptr<Texture> shadowTexture_;
    View view_;
    unsigned nearestLevel_ = 0;  // sampler object: the nearest mip level, bilinear within it
    int kept_ = 0;               // kKept while a kept depth picture is bound
    int current_ = -1;
    int drawCalls_ = 0;
};

}  // namespace hf
