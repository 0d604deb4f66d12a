/*
 * Starts SDL video, then opens a window, then its GL context, and the destructor undoes these
 * steps in reverse. A failure once the Window object exists returns through that destructor, so it
 * must cope with a missing window or context.
 */
#include "app/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

namespace app {

std::unique_ptr<Window> Window::open(std::string& error, int width, int height) {
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers come as finger events only
    // Back then arrives as a key event instead of leaving the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
#ifdef __EMSCRIPTEN__
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);  // OpenGL ES 3.0: WebGL 2
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    // Like the version and profile above, these must be set before SDL_CreateWindow, which picks
    // the pixel format from them.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    // Scaled down to fit the usable screen (the offscreen driver keeps the full size).
    int w = width, h = height;
#ifdef __EMSCRIPTEN__
    // In the browser the page's style sizes the canvas (the whole page); the window follows it.
    double cw = 0, ch = 0;
    if (emscripten_get_element_css_size("#canvas", &cw, &ch) == EMSCRIPTEN_RESULT_SUCCESS && cw >= 1 && ch >= 1) {
        w = static_cast<int>(cw);
        h = static_cast<int>(ch);
    }
#endif
    const char* driver = SDL_GetCurrentVideoDriver();
    SDL_Rect usable;
    if ((!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "emscripten") != 0)) &&
        SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
        // One factor for both sides keeps the aspect, and the 1.0 cap means no enlarging. With
        // 1920x1040 usable, 720x1280 scales by 0.7475 to 538x956.
        float scale = std::min({1.0f, usable.h * 0.92f / h, usable.w * 0.92f / w});
        w = static_cast<int>(w * scale);
        h = static_cast<int>(h * scale);
    }
    // From here the object owns the SDL start above. The private constructor rules out
    // make_unique.
    std::unique_ptr<Window> win(new Window());
    win->window_ = SDL_CreateWindow("Hoopflick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!win->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(win->window_, 180, 320);
    win->context_ = SDL_GL_CreateContext(win->window_);
    if (!win->context_) {
        error = std::string("cannot create an OpenGL context (3.3 core, or WebGL 2): ") + SDL_GetError();
        return nullptr;
    }
    // Needs the context just made current. A refusal is only recorded, not an error.
    win->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    return win;
}

Window::~Window() {
    // The context goes before the window it draws to.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::drawableSize(int& w, int& h) const {
    // Pixels, which can outnumber windowSize()'s points on a high-DPI screen.
    SDL_GL_GetDrawableSize(window_, &w, &h);
}

void Window::windowSize(int& w, int& h) const {
    SDL_GetWindowSize(window_, &w, &h);
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace app
