#pragma once
// ShaderWarmUp: builds the drawing code of the renderer's shaders ahead, a step a frame. A
// software rasterizer compiles a shader anew for each state it is drawn in (target formats,
// blending, depth writes, the kind of each texture sampled) at that state's first draw, tens of
// milliseconds each: done during a start-up wait instead of in a screen's first frame. Each step
// draws both passes' variants into one kind of target (the window; a small picture of the frame
// cache's formats; the window over a kept depth picture) with a sample texture of each kind;
// nothing drawn changes a pixel. Needs the GL context current.

#include <memory>
#include <vector>

namespace hf {

class MeshPass;
class Texture;
class UiPass;

class ShaderWarmUp {
public:
    ShaderWarmUp();
    ~ShaderWarmUp();
    ShaderWarmUp(const ShaderWarmUp&) = delete;
    ShaderWarmUp& operator=(const ShaderWarmUp&) = delete;

    // One step into the window's framebuffer (bound, its viewport set); false once all are done.
    bool step(MeshPass& mesh, UiPass& ui);
    bool done() const { return next_ >= kSteps; }

private:
    static constexpr int kSteps = 3;
    void makeTarget();
    void releaseTarget();

    std::vector<std::unique_ptr<Texture>> samples_;  // power of two or not, with and without a chain
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    int next_ = 0;
};

}  // namespace hf
