#include "engine/render/OffscreenContext.h"

#include <SDL.h>

#include "engine/render/GlHeaders.h"

namespace hf {

std::unique_ptr<OffscreenContext> OffscreenContext::create(std::string& error, int width, int height) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL offscreen video did not start: ") + SDL_GetError();
        return nullptr;
    }
    // One extra load of the GL library that is never released: SDL unloads it with the last GL
    // window otherwise, and each new context would reload the whole driver.
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        error = std::string("no OpenGL library: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    std::unique_ptr<OffscreenContext> c(new OffscreenContext());
    c->window_ = SDL_CreateWindow("hoopflick-offscreen", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!c->window_) {
        error = std::string("no offscreen window: ") + SDL_GetError();
        return nullptr;
    }
    c->context_ = SDL_GL_CreateContext(c->window_);
    if (!c->context_) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    return c;
}

OffscreenContext::~OffscreenContext() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    // The video subsystem stays up for the rest of the process: unloading the GL driver (Mesa)
    // between tests would only cost start-up time and hide its allocations from leak reports.
}

std::string OffscreenContext::rendererName() const {
    const GLubyte* s = glGetString(GL_RENDERER);
    return s ? reinterpret_cast<const char*>(s) : "";
}

}  // namespace hf
