#include "engine/render/FrameCache.h"

#include "engine/core/Log.h"
#include "engine/render/GlHeaders.h"

namespace hf {

FrameCache::~FrameCache() {
    release();
}

void FrameCache::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    fbo_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

void FrameCache::fail(const std::string& why) {
    Log::warn("render", "frame cache off: " + why);
    usable_ = false;
    release();
    bindWindow();
}

void FrameCache::bindWindow() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool FrameCache::create(int width, int height) {
    release();
    // A depth copy needs the window's own depth and stencil format.
    GLint samples = 0, depthBits = 0, stencilBits = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetIntegerv(GL_SAMPLES, &samples);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE,
                                          &stencilBits);
    // The same colour channels as the window, so what is drawn rounds the same way in both.
    GLint alphaBits = 8;
    while (glGetError() != GL_NO_ERROR) {
    }
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE,
                                          &alphaBits);
    if (glGetError() != GL_NO_ERROR)  // GL ES names the window's colour buffer GL_BACK
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE,
                                              &alphaBits);
    while (glGetError() != GL_NO_ERROR) {
    }
    GLenum depthFormat = 0;
    if (depthBits == 24 && stencilBits == 8)
        depthFormat = GL_DEPTH24_STENCIL8;
    else if (depthBits == 24 && stencilBits == 0)
        depthFormat = GL_DEPTH_COMPONENT24;
    else if (depthBits == 16 && stencilBits == 0)
        depthFormat = GL_DEPTH_COMPONENT16;
#ifdef GL_DEPTH_COMPONENT32
    else if (depthBits == 32 && stencilBits == 0)
        depthFormat = GL_DEPTH_COMPONENT32;  // X servers that offer only 32-bit depth visuals
#endif
    if (samples > 0 || depthFormat == 0) {
        fail("the window's framebuffer (" + std::to_string(samples) + " samples, depth " + std::to_string(depthBits) +
             ", stencil " + std::to_string(stencilBits) + ") cannot take a copy");
        return false;
    }
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, alphaBits > 0 ? GL_RGBA8 : GL_RGB8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER,
                              depthFormat == GL_DEPTH24_STENCIL8 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                              GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        fail("its framebuffer is incomplete");
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

bool FrameCache::bindForDrawing(int width, int height) {
    if (!usable_) return false;
    if ((width != width_ || height != height_ || !fbo_) && !create(width, height)) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    return true;
}

bool FrameCache::copyToWindow(int x, int y, bool depth) {
    if (!usable_ || !fbo_) return false;
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, x, y, x + width_, y + height_,
                      GL_COLOR_BUFFER_BIT | (depth ? GL_DEPTH_BUFFER_BIT : 0), GL_NEAREST);
    bool ok = glGetError() == GL_NO_ERROR;
    bindWindow();
    if (!ok) fail("copying it into the window failed");
    return ok;
}

}  // namespace hf
