#pragma once
// ShaderWarmUp: builds the drawing code of the renderer's shaders ahead, one variant a frame. A
// software rasterizer compiles a shader anew for each state it is drawn in (the target's
// formats, blending, depth writes, the kind of texture sampled) at that state's first draw, tens
// of milliseconds each: done during a start-up wait rather than in the first frames of the
// screens after it. The steps go in the order those screens need them: 2D-only frames into the
// frame cache's picture (menus, popups), then a 3D scene drawn whole, into the kept picture and
// over it, then the 2D pass over a 3D scene. Nothing drawn changes a pixel. Needs the GL context
// current.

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

    // One step, with the window's framebuffer bound and the game screen's viewport set; false
    // once all are done.
    bool step(MeshPass& mesh, UiPass& ui);
    bool done() const { return next_ >= steps_.size(); }
    std::size_t steps() const { return steps_.size(); }

private:
    enum class Target { Window, CachePicture, OverKept };
    enum Sample { kPotChain, kOddChain, kPotPlain, kOddPlain, kSampleKinds };  // power-of-two sides or not
    struct Step {
        Target target;
        bool mesh;  // the 3D pass's shader, else the 2D pass's
        bool flat = false, blended = false;
        Sample sample = kPotChain;
    };
    void makeTarget();
    void releaseTarget();

    std::vector<Step> steps_;
    std::vector<std::unique_ptr<Texture>> samples_;  // one a Sample kind
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;       // a small picture of the frame cache's formats
    std::size_t next_ = 0;
};

}  // namespace hf
