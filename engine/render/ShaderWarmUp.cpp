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
    // The kinds of picture a shader is compiled apart for: sides a power of two or not, with a
    // mipmap chain or without.
    for (int side : {2, 3})
        for (bool chain : {false, true}) {
            Picture p{side, side, std::vector<std::uint8_t>(static_cast<std::size_t>(side * side * 4), 255)};
            if (auto t = Texture::upload(p, chain)) samples_.push_back(std::move(t));
        }
}

ShaderWarmUp::~ShaderWarmUp() {
    releaseTarget();
}

void ShaderWarmUp::makeTarget() {
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &color_);
    glGenTextures(1, &depth_);
    const unsigned format = FrameCache::windowColorFormat();
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, format, kTargetSize, kTargetSize);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kTargetSize, kTargetSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    FrameCache::bindWindow();
}

void ShaderWarmUp::releaseTarget() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteTextures(1, &depth_);
    fbo_ = color_ = depth_ = 0;
}

bool ShaderWarmUp::step(MeshPass& mesh, UiPass& ui) {
    if (done()) return false;
    std::vector<Texture*> samples;
    for (auto& t : samples_) samples.push_back(t.get());
    if (!fbo_) makeTarget();
    switch (next_++) {
        case 0:  // the window: 3D drawn whole, and the 2D pass over it
            mesh.warm(samples, 0);
            ui.warm(samples);
            break;
        case 1: {  // the frame cache's picture: the kept 3D scene, 2D-only frames
            GLint vp[4] = {};
            glGetIntegerv(GL_VIEWPORT, vp);
            GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
            glDisable(GL_SCISSOR_TEST);
            glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
            glViewport(0, 0, kTargetSize, kTargetSize);
            mesh.warm(samples, 0);
            ui.warm(samples);
            FrameCache::bindWindow();
            glViewport(vp[0], vp[1], vp[2], vp[3]);
            if (scissor) glEnable(GL_SCISSOR_TEST);
            break;
        }
        default:  // the window over a kept depth picture: what moves over the kept scene
            mesh.warm(samples, depth_);
            break;
    }
    if (done()) {
        releaseTarget();
        samples_.clear();
    }
    return true;
}

}  // namespace hf
