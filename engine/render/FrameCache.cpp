/*
 * Keeps an offscreen colour buffer, with a depth texture when asked, and copies the colour into
 * the window. bindForDrawing() makes the buffers anew when the size differs, the caller draws, and
 * copyToWindow() blits the colour and leaves the window bound. Failures go through fail(), which
 * turns the cache off for the rest of the object's life, since nothing sets usable_ back.
 */
#include "engine/render/FrameCache.h"

#include "engine/core/Log.h"
#include "engine/render/GlHeaders.h"

namespace hf {

FrameCache::~FrameCache() {
    release();
}

// The zeroed names make a second call do nothing, so create(), fail() and the destructor can each
// call it whatever exists.
void FrameCache::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteTextures(1, &depth_);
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

unsigned FrameCache::windowColorFormat() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Stays 8 when the query below fails, because GL writes no result on an error; the format then
    // falls back to GL_RGBA8.
    GLint alphaBits = 8;
    while (glGetError() != GL_NO_ERROR) {
    }
#ifdef __EMSCRIPTEN__
    // GL ES names the window's colour buffer GL_BACK (WebGL reports the desktop name as an error).
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alphaBits);
#else
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE,
                                          &alphaBits);
#endif
    // An error of the query is dropped here, so that it is not taken for one of a later call.
    while (glGetError() != GL_NO_ERROR) {
    }
    return alphaBits > 0 ? GL_RGBA8 : GL_RGB8;
}

bool FrameCache::create(int width, int height) {
    release();
    // A multisampled window cannot take a copy of a single-sampled picture.
    GLint samples = 0;
    // GL_SAMPLES answers for the framebuffer bound at the moment, so the window's has to be bound
    // before asking.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetIntegerv(GL_SAMPLES, &samples);
    const unsigned format = windowColorFormat();
    if (samples > 0) {
        fail("the window's framebuffer has " + std::to_string(samples) + " samples and cannot take a copy");
        return false;
    }
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        fail("its framebuffer is incomplete");
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

unsigned FrameCache::makeDepthTexture(int width, int height) {
    GLuint depth = 0;
    glGenTextures(1, &depth);
    glBindTexture(GL_TEXTURE_2D, depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // The default minifying filter expects mipmaps; with this single level the texture would be
    // incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return depth;
}

// The depth picture is made on its first use: a cache of 2D-only frames never needs one.
bool FrameCache::attachDepth() {
    // Expects the cache's framebuffer to be bound and its size set, as bindForDrawing() leaves
    // them.
    depth_ = makeDepthTexture(width_, height_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        fail("its depth picture cannot be drawn into");
        return false;
    }
    return true;
}

bool FrameCache::bindForDrawing(int width, int height, bool depth) {
    if (!usable_) return false;
    // A new size releases the depth texture along with the colour, so the depth step below makes
    // one of the new size.
    if ((width != width_ || height != height_ || !fbo_) && !create(width, height)) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    if (depth && !depth_ && !attachDepth()) return false;
    if (!depth && depth_) {  // a 2D-only screen does not hold the 3D scene's depth
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, 0, 0);
        glDeleteTextures(1, &depth_);
        depth_ = 0;
    }
    return true;
}

bool FrameCache::copyToWindow(int x, int y) {
    if (!usable_ || !fbo_) return false;
    // Older errors are cleared first, so the check after the blit speaks for the blit alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, x, y, x + width_, y + height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    bool ok = glGetError() == GL_NO_ERROR;
    bindWindow();
    if (!ok) fail("copying it into the window failed");
    return ok;
}

}  // namespace hf
