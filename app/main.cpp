// The desktop program: parses the command line, sets up the engine, the window, the renderer and
// the sound, builds the first scene and runs the frame loop. Each loop pass: window events and
// scripted touches into Input, one engine frame (its render hook draws the 3D scene and the UI
// list), then the scene dumps and screenshots due at this frame, then the buffer swap.

#include <SDL.h>

#include <cstdio>
#include <map>
#include <memory>

#include "app/AutoPlayer.h"
#include "app/CommandLine.h"
#include "app/EventPump.h"
#include "app/FramePacer.h"
#include "app/FrameStats.h"
#include "app/GameOptions.h"
#include "app/InputScript.h"
#include "app/SceneDump.h"
#include "app/UiDumpFields.h"
#include "app/Window.h"
#include "engine/assets/Resources.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/ImageDecode.h"
#include "engine/platform/ProcessMemory.h"
#include "engine/render/DemoScene.h"
#include "engine/render/GlLeakCheck.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Letterbox.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/UiRenderer.h"
#include "game/play/ChallengeStart.h"
#include "game/scenes/SceneList.h"
#include "game/state/SCENENUM.h"

#ifdef __EMSCRIPTEN__
#include "app/web/WebPage.h"
#endif

#ifndef HF_VERSION
#define HF_VERSION "0.0.0"
#endif

namespace {

void feedScript(hf::Engine& engine, const hf::Viewport& vp, const std::vector<app::InputEvent>& events,
                std::size_t& next, long long frame) {
    for (; next < events.size() && events[next].frame <= frame; ++next) {
        const app::InputEvent& e = events[next];
        hf::Vec2 p = hf::Letterbox::referenceToScreen(vp, {e.x, e.y});
        switch (e.kind) {
            case app::InputEvent::Kind::Down: engine.input().fingerDown(p); break;
            case app::InputEvent::Kind::Move: engine.input().fingerMove(p); break;
            case app::InputEvent::Kind::Up: engine.input().fingerUp(p); break;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    hf::ProcessMemory::keepLargeBlocksMapped();  // freed pictures and buffers leave the resident set
    app::CommandLine cl;
    if (auto err = app::CommandLine::parse(argc, argv, cl)) {
        std::fprintf(stderr, "%s\n", err->c_str());
        return 2;
    }
    if (cl.help) {
        std::fputs(app::CommandLine::usage().c_str(), stdout);
        return 0;
    }
    if (cl.version) {
        std::printf("hoopflick %s\n", HF_VERSION);
        return 0;
    }
    if (auto err = app::GameOptions::checkOutputs(cl)) {
        std::fprintf(stderr, "%s\n", err->c_str());
        return 2;
    }
    std::vector<app::InputEvent> script;
    if (!cl.inputScript.empty()) {
        if (auto err = app::InputScript::load(cl.inputScript, script)) {
            std::fprintf(stderr, "hoopflick: %s\n", err->c_str());
            return 2;
        }
    }

    hf::EngineConfig config;
    config.dataDir = cl.dataDir;
#ifdef __EMSCRIPTEN__
    if (config.dataDir.empty()) config.dataDir = app::WebPage::kDataDir;
#endif
    config.headless = cl.headless;
    if (cl.seedGiven) config.seed = cl.seed;
    auto engine = std::make_unique<hf::Engine>(config);
    game::registerScenes(engine->scenes());
#ifdef __EMSCRIPTEN__
    app::WebPage::prepare(*engine);
#endif

    if (auto err = app::GameOptions::attachHost(*engine, cl)) {
        std::fprintf(stderr, "%s\n", err->c_str());
        return 2;
    }

    int first = cl.scene >= 0 ? cl.scene : game::Scene_Intro;
    if (cl.demo < 0 && !engine->scenes().has(first)) {
        std::fprintf(stderr, "hoopflick: scene %d is not part of this build\n", first);
        return 2;
    }

    // A window that paces itself by the clock starts the first scene before the window opens:
    // the intro's first frame (the save file read, its wait begun) runs while the window, the GL
    // driver and the renderer start, and is drawn once they are up. Scripted runs keep frame 0
    // the first frame drawn.
    bool earlyStart = !cl.headless && !cl.fixedStep() && cl.demo < 0;
#ifdef __EMSCRIPTEN__
    earlyStart = false;  // the page opens its canvas at once
#endif
    if (!cl.headless) {  // sound before the first scene, which may start its music as it builds
        auto audio = std::make_unique<hf::MixerAudioBackend>(engine->resources());
        if (audio->ok()) engine->setAudio(std::move(audio));
    }
    auto loadFirstScene = [&] {
        if (cl.demo > 0) {
            hf::DemoScene::build(engine->scene(), cl.demo);
            hf::DemoScene::hud(engine->scene());
            return;
        }
        engine->scenes().loadNow(first);
        // A challenge asked for on the command line starts as the main menu's start button does.
        if (cl.challenge > 0) game::ChallengeStart::begin(engine->scene(), cl.challenge);
    };
    app::FramePacer pacer(cl.fps);
    if (earlyStart) {
        engine->input().setScreenSize({720, 1280});  // the reference screen until the window says
        loadFirstScene();
        engine->frame(0);
    }

    // Window and renderer (none of them headless).
    std::unique_ptr<app::Window> window;
    std::unique_ptr<hf::Renderer> renderer;
    std::unique_ptr<app::EventPump> events;
    hf::Viewport vp;  // headless: the 720x1280 screen
    if (!cl.headless) {
        std::string error;
        window =
            cl.screenWidth > 0 ? app::Window::open(error, cl.screenWidth, cl.screenHeight) : app::Window::open(error);
        if (!window) {
            std::fprintf(stderr, "hoopflick: %s\n", error.c_str());
            return 1;
        }
        auto gl = std::make_unique<hf::GlRenderer>(engine->resources());
        if (!gl->valid()) {
            std::fprintf(stderr, "hoopflick: the renderer's shaders did not build (see the log)\n");
            return 1;
        }
#ifdef __EMSCRIPTEN__
        // In the browser every frame is drawn whole: the copies and fences of the frame cache cost
        // the page more than redrawing; and its GL builds a shader whole when it links.
        gl->setFrameCache(false);
        app::WebPage::attachFonts(*engine, *gl);
#else
        // The intro's wait builds the shaders' drawing code, not the first frames of the screens after it.
        if (first == game::Scene_Intro && cl.challenge < 0 && cl.demo < 0) gl->warmShadersAhead();
#endif
        renderer = std::move(gl);
        events = std::make_unique<app::EventPump>(*window, *engine);
        events->layout();
        vp = events->viewport();
    } else {
        renderer = std::make_unique<hf::NullRenderer>();
        // The game's 9:16 part of the screen asked for (720x1280 unless --screen says otherwise).
        if (cl.screenWidth > 0) {
            vp = hf::Letterbox::fit(cl.screenWidth, cl.screenHeight);
            vp.x = vp.y = 0;
        }
        engine->input().setScreenSize({static_cast<float>(vp.width), static_cast<float>(vp.height)});
    }
    int dw = vp.width, dh = vp.height;
    if (window) window->drawableSize(dw, dh);
    renderer->resize(dw, dh);

    // The render hook runs after update and the sequences, so the UI drawn is the frame's final
    // state: the 2D list is refilled from the scene's UI tree right before drawing.
    hf::UiDrawList ui;
    engine->setRenderHook([&] {
        ui.clear();
        hf::UiRenderer::collect(engine->scene(), ui);
        renderer->render(engine->scene(), ui);
    });
    if (!earlyStart) loadFirstScene();

    app::SceneDump dumper;
    app::UiDumpFields::addTo(dumper);
    const float fixedSeconds = 1.0f / static_cast<float>(cl.fps);
    std::unique_ptr<app::FrameStats> stats;
    if (!cl.frameStats.empty()) {
        std::string error;
        stats = std::make_unique<app::FrameStats>(cl.frameStats, error);
        if (!error.empty()) {
            std::fprintf(stderr, "hoopflick: --frame-stats: %s\n", error.c_str());
            return 2;
        }
    }
    const bool fixed = cl.fixedStep();
    long long budget = cl.frames >= 0 ? cl.frames : (cl.headless ? 600 : -1);
    std::size_t nextEvent = 0;
    std::unique_ptr<app::AutoPlayer> autoplayer;
    if (cl.autoplay) autoplayer = std::make_unique<app::AutoPlayer>(*engine, cl.seedGiven ? cl.seed : 1u);
    int exitCode = 0;
    long long f = 0;
    // One loop pass; false when the program ends.
    auto step = [&]() -> bool {
        if (budget >= 0 && f >= budget) return false;
        if (events) {
            if (!events->poll()) return false;
            if (events->resized()) {
                vp = events->viewport();
                window->drawableSize(dw, dh);
                renderer->resize(dw, dh);
            }
        }
        feedScript(*engine, vp, script, nextEvent, f);
        if (autoplayer) {
            if (f == budget / 3) autoplayer->markMemory();  // the reference, once the first levels have run
            autoplayer->beforeFrame(vp);
        }
#ifdef __EMSCRIPTEN__
        float dt = fixed ? fixedSeconds : pacer.measure();
#else
        float dt = fixed ? fixedSeconds : pacer.wait();
        if (fixed && cl.realTime()) pacer.wait();  // scripted steps, held to the wall clock
#endif
        if (stats) stats->workStarts();
        app::FrameStats::Doing doing;
        doing.scene = engine->scenes().current();
        const int loads = engine->scenes().loadCount();
        engine->frame(dt);
        for (const auto& d : cl.dumps)
            if (d.frame == f && !dumper.write(engine->scene(), f, d.file)) exitCode = 1;
        for (const auto& s : cl.screenshots)
            if (s.frame == f && !hf::ImageDecode::savePng(renderer->readPixels(), s.file)) exitCode = 1;
        if (window) {
            window->swap();
            renderer->frameQueued();
        }
        if (stats) {
            doing.sceneLoaded = engine->scenes().loadCount() != loads;
            doing.render = renderer->lastReport().text();
            stats->frameEnds(doing);
        }
        if (engine->quitRequested()) return false;
        ++f;
        return true;
    };
#ifdef __EMSCRIPTEN__
    // The browser calls each pass from its animation frames; the page lives until it is closed.
    if (window) {
        app::WebPage page(*engine, *renderer, dumper, vp, *window);
        page.onResume([&] { pacer.restart(); });
        page.run(step);
    }
#endif
    while (step()) {
    }
    if (autoplayer) std::printf("%s\n", autoplayer->report().c_str());
    if (stats && !stats->finish()) {
        std::fprintf(stderr, "hoopflick: --frame-stats: the file could not be written whole\n");
        exitCode = 2;
    }
    if (auto err = app::GameOptions::writeState(*engine, cl)) {
        std::fprintf(stderr, "%s\n", err->c_str());
        exitCode = 2;
    }
    // The GL objects go before the context, the mixer before SDL.
    renderer.reset();
    engine.reset();
    hf::GlLeakCheck::runNow();
    events.reset();
    window.reset();
    SDL_Quit();
    return exitCode;
}
