#pragma once
// FrameCache: an offscreen colour and depth buffer the size of the game viewport, holding what
// the renderer drew and did not have to draw again: the still part of the 3D scene, or a whole
// 2D-only frame. GlRenderer draws into it, then copies it into the window's framebuffer at the
// start of a frame. Needs the GL context current; unusable (and said so once in the log) where
// the window's depth buffer cannot be copied into.

#include <string>

namespace hf {

class FrameCache {
public:
    FrameCache() = default;
    ~FrameCache();
    FrameCache(const FrameCache&) = delete;
    FrameCache& operator=(const FrameCache&) = delete;

    // False once the cache has failed (no matching depth format, incomplete buffer, copy error).
    bool usable() const { return usable_; }
    // Binds the cache for drawing at `width` x `height` (made or remade to that size); false
    // when it cannot be used (the window's framebuffer stays bound).
    bool bindForDrawing(int width, int height);
    // Copies the cache's colour (and depth) into the window's framebuffer with its lower-left
    // corner at (x, y) and binds the window's framebuffer again; false on failure.
    bool copyToWindow(int x, int y, bool depth);
    // Binds the window's framebuffer again.
    static void bindWindow();
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void fail(const std::string& why);
    void release();
    bool create(int width, int height);

    bool usable_ = true;
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace hf
