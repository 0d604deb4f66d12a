/*
 * Queues 34 steps in the constructor (4 + 18 + 8 + 4) and runs one for each step() call. A step
 * draws a white sample through the mesh or UI pass, into the window or a tiny off-screen target
 * that is made on the first call. The last step frees the target and the samples, after which
 * step() returns false.
 */
#include "engine/render/ShaderWarmUp.h"

#include "engine/render/FrameCache.h"
#include "engine/render/GlHeaders.h"
#include "engine/render/MeshPass.h"
#include "engine/render/Texture.h"
#include "engine/render/UiPass.h"

namespace hf {

namespace {
constexpr int kTargetSize = 4;
}

ShaderWarmUp::ShaderWarmUp() {
    for (int kind = 0; kind < kSampleKinds; ++kind) {
        // Side 2 is a power of two and 3 is not, at four bytes a pixel.
        const int side = kind == kPotChain || kind == kPotPlain ? 2 : 3;
        Picture p{side, side, std::vector<std::uint8_t>(static_cast<std::size_t>(side * side * 4), 255)};
        samples_.push_back(Texture::upload(p, kind == kPotChain || kind == kOddChain));
    }
    const Sample all[] = {kPotChain, kOddChain, kPotPlain, kOddPlain};
    // Surfaces have mipmap chains; untextured ones sample the 1x1 white picture.
    const Sample surfaces[] = {kPotChain, kOddChain, kPotPlain};
    for (Sample s : all) steps_.push_back({Target::CachePicture, false, false, false, s});
    for (Target t : {Target::Window, Target::CachePicture, Target::OverKept})
        for (bool flat : {true, false})
            for (Sample s : surfaces) steps_.push_back({t, true, flat, false, s});
    // Shadow blobs and see-through surfaces (the net), drawn whole and over the kept picture.
    for (Target t : {Target::Window, Target::OverKept})
        for (bool flat : {true, false})
            for (Sample s : {kPotChain, kPotPlain}) steps_.push_back({t, true, flat, true, s});
    for (Sample s : all) steps_.push_back({Target::Window, false, false, false, s});
}

ShaderWarmUp::~ShaderWarmUp() {
    releaseTarget();
}

void ShaderWarmUp::makeTarget() {
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, FrameCache::windowColorFormat(), kTargetSize, kTargetSize);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    depth_ = FrameCache::makeDepthTexture(kTargetSize, kTargetSize);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    // The same depth texture is the attachment for CachePicture steps and the kept depth that
    // OverKept steps sample; those draw to the window, so it is not read while attached to the
    // bound target.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    FrameCache::bindWindow();
}

void ShaderWarmUp::releaseTarget() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteTextures(1, &depth_);
    // Zeroed so that a second release, by the destructor after the last step, deletes nothing.
    fbo_ = color_ = depth_ = 0;
}

bool ShaderWarmUp::step(MeshPass& mesh, UiPass& ui) {
    if (done()) return false;
    // Advancing first lets done() below already be true on the last step.
    const Step& s = steps_[next_++];
    if (!fbo_) makeTarget();
    Texture* sample = samples_[static_cast<std::size_t>(s.sample)].get();
    GLint vp[4] = {};
    const bool toCache = s.target == Target::CachePicture;
    // The 4x4 target needs its own viewport; the caller's is saved here and put back after the
    // draw.
    if (toCache) {
        glGetIntegerv(GL_VIEWPORT, vp);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glViewport(0, 0, kTargetSize, kTargetSize);
    }
    if (s.mesh)
        mesh.warm(s.flat, s.blended, sample, s.target == Target::OverKept ? depth_ : 0);
    else
        ui.warm(sample);
    if (toCache) {
        FrameCache::bindWindow();
        glViewport(vp[0], vp[1], vp[2], vp[3]);
    }
    if (done()) {
        releaseTarget();
        samples_.clear();
    }
    return true;
}

}  // namespace hf
