// hoopflick_floor: the floor program of the windowed benchmarks, the least a program of the
// game's kind does for a frame. It opens the window as the game does (app::Window: 720x1280,
// OpenGL 3.3 core, vsync where there is one), paces frames with the game's FramePacer, holds
// frames in flight to two as the renderer does, and draws each frame a clear and one
// full-screen textured, blended quad (the menu's backdrop) through the renderer's sprite batch.
// It writes the same --frame-stats file as the game.
//
//   hoopflick_floor [--frames N] [--frame-stats FILE]

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/FramePacer.h"
#include "app/FrameStats.h"
#include "app/Window.h"
#include "engine/assets/Resources.h"
#include "engine/platform/ImageDecode.h"
#include "engine/render/FrameFences.h"
#include "engine/render/GlHeaders.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/Texture.h"
#include "engine/render/UiDrawList.h"

namespace {

constexpr const char* kPicture = "UI/0_main/bg_main";

int usage() {
    std::fputs("usage: hoopflick_floor [--frames N] [--frame-stats FILE]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    long long frames = -1;
    std::string statsFile;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--frames" && i + 1 < argc) {
            char* end = nullptr;
            frames = std::strtoll(argv[++i], &end, 10);
            if (!end || *end || frames < 0) return usage();
        } else if (a == "--frame-stats" && i + 1 < argc) {
            statsFile = argv[++i];
        } else {
            return usage();
        }
    }
    std::unique_ptr<app::FrameStats> stats;
    if (!statsFile.empty()) {
        std::string error;
        stats = std::make_unique<app::FrameStats>(statsFile, error);
        if (!error.empty()) {
            std::fprintf(stderr, "hoopflick_floor: %s\n", error.c_str());
            return 2;
        }
    }
    std::string error;
    auto window = app::Window::open(error);
    if (!window) {
        std::fprintf(stderr, "hoopflick_floor: %s\n", error.c_str());
        return 1;
    }
    int result = 0;
    {
        hf::Resources resources(HF_DEFAULT_ASSET_DIR);
        auto file = resources.findImage(kPicture);
        auto picture = file ? hf::Texture::upload(hf::ImageDecode::load(*file), false) : nullptr;
        hf::SpriteBatch sprites;
        if (!picture || !sprites.valid()) {
            std::fprintf(stderr, "hoopflick_floor: no picture '%s' or no sprite shader\n", kPicture);
            return 1;
        }
        hf::FrameFences fences;
        app::FramePacer pacer;
        for (long long f = 0; frames < 0 || f < frames; ++f) {
            bool quit = false;
            for (SDL_Event e; SDL_PollEvent(&e);) quit = quit || e.type == SDL_QUIT;
            if (quit) break;
            pacer.wait();
            if (stats) stats->workStarts();
            int w = 0, h = 0;
            window->drawableSize(w, h);
            glViewport(0, 0, w, h);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            const hf::Vec4 white{1, 1, 1, 1};
            const float rw = hf::UiDrawList::kReferenceWidth, rh = hf::UiDrawList::kReferenceHeight;
            const hf::SpriteBatch::Vertex quad[4] = {
                {{0, 0}, {0, 1}, white}, {{rw, 0}, {1, 1}, white}, {{rw, rh}, {1, 0}, white}, {{0, rh}, {0, 0}, white}};
            sprites.begin();
            sprites.quad(picture.get(), quad);
            sprites.end();
            window->swap();
            fences.frameQueued();
            if (stats) stats->frameEnds({0, false, "one full-screen picture"});
        }
        if (stats && !stats->finish()) result = 2;
    }
    window.reset();
    SDL_Quit();
    return result;
}
