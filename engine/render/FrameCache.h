#pragma once
// FrameCache: an offscreen picture the size of the game viewport holding what the renderer drew
// and did not have to draw again: the still part of the 3D scene (its colour, and its depth as a
// texture the mesh shader tests against, so the depth is never copied), or a whole 2D-only frame.
// GlRenderer draws into it, then copies its colour into the window's framebuffer at the start of
// a frame. Needs the GL context current; unusable (and said so once in the log) where the
// window's framebuffer cannot take the copy.

#include <string>

namespace hf {

class FrameCache {
public:
    FrameCache() = default;
    ~FrameCache();
    FrameCache(const FrameCache&) = delete;
    FrameCache& operator=(const FrameCache&) = delete;

    // False once the cache has failed (a multisampled window, incomplete buffer, copy error).
    bool usable() const { return usable_; }
    // Binds the cache for drawing at `width` x `height` (made or remade to that size), with a
    // depth picture when `depth` (without, one made before is let go: 2D-only screens do not hold
    // it); false when it cannot be used (the window's framebuffer stays bound).
    bool bindForDrawing(int width, int height, bool depth);
    // Copies the cache's colour into the window's framebuffer with its lower-left corner at
    // (x, y) and binds the window's framebuffer again; false on failure.
    bool copyToWindow(int x, int y);
    // The depth texture of the last drawing with depth (0: none).
    unsigned depthTexture() const { return depth_; }
    // Binds the window's framebuffer again.
    static void bindWindow();
    // The colour format of the cache's picture: the window's channels (alpha or none), so what is
    // drawn rounds the same way in both.
    static unsigned windowColorFormat();
    // A texture of the kept depth's format (24 bits, read pixel by pixel), `width` x `height`.
    static unsigned makeDepthTexture(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void fail(const std::string& why);
    void release();
    bool create(int width, int height);
    bool attachDepth();

    bool usable_ = true;
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace hf
