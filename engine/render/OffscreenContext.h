#pragma once
// OffscreenContext: an OpenGL 3.3 core context on a hidden 720x1280 window of SDL's offscreen
// video driver (EGL + Mesa, no display needed), for renderer tests and benchmarks.

#include <memory>
#include <string>

struct SDL_Window;

namespace hf {

class OffscreenContext {
public:
    // Null with the reason in `error` when no GL context can be made.
    static std::unique_ptr<OffscreenContext> create(std::string& error, int width = 720, int height = 1280);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;
    // Name of the GL implementation ("llvmpipe ...").
    std::string rendererName() const;

private:
    OffscreenContext() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace hf
