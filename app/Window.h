#pragma once
// Window: the program's SDL window with its OpenGL 3.3 core context (in the browser: the page's
// canvas with WebGL 2): portrait, 720x1280 scaled to fit the screen, resizable, high-DPI aware,
// vsync where available. Also serves SDL's offscreen driver (EGL, no X server) for screenshots.

#include <memory>
#include <string>

struct SDL_Window;

namespace app {

class Window {
public:
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window of `width` x `height` points (scaled down to fit the screen); on failure
    // returns null and the message in `error`.
    static std::unique_ptr<Window> open(std::string& error, int width = 720, int height = 1280);

    SDL_Window* sdl() const { return window_; }
    void drawableSize(int& w, int& h) const;
    void windowSize(int& w, int& h) const;
    bool vsync() const { return vsync_; }
    void swap();

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
};

}  // namespace app
