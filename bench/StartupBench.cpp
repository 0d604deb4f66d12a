// Start-up: from a fresh engine and renderer (GL on SDL's offscreen driver) to the first main-menu
// frame drawn, with frames of 1/60 s run as fast as they go. The intro waits its designed 1.5 s of
// game time; what counts is how long after that wait the menu's first frame is finished. Counters:
// first_menu_after_wait_ms (wall time from the start of the frame in which the wait ends, through
// the menu's build at its end, to the first finished menu frame), intro_frame_ms (the slowest
// intro frame, where loading during the wait shows), startup_ms (engine, renderer and the intro's
// first frame); each a median over five runs with _p10 and _p90. The renderer builds its shaders
// ahead during the wait, as the program's does; the windowed start from exec is
// BM_WindowedStartup.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/OffscreenBench.h"
#include "bench/Spread.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/UiRenderer.h"
#include "game/scenes/SceneList.h"
#include "game/state/SCENENUM.h"

namespace {

using WallClock = std::chrono::steady_clock;

double msSince(WallClock::time_point t0) {
    return std::chrono::duration<double, std::milli>(WallClock::now() - t0).count();
}

void BM_StartupToFirstMenuFrame(benchmark::State& state) {
    auto context = OffscreenBench::contextOrSkip(state);
    if (!context) return;
    std::vector<double> afterWait, slowestIntro, startup;
    for (auto _ : state) {
        WallClock::time_point t0 = WallClock::now();
        hf::EngineConfig config;
        config.dataDir = std::filesystem::temp_directory_path() / "hoopflick-startup-bench";
        std::filesystem::remove_all(config.dataDir);
        config.headless = false;
        auto engine = std::make_unique<hf::Engine>(config);
        engine->setClock(std::make_unique<hf::FixedClock>());
        game::registerScenes(engine->scenes());
        auto renderer = std::make_unique<hf::GlRenderer>(engine->resources());
        renderer->resize(720, 1280);
        renderer->warmShadersAhead();  // as the program does for the intro
        hf::UiDrawList ui;
        engine->setRenderHook([&] {
            ui.clear();
            hf::UiRenderer::collect(engine->scene(), ui);
            renderer->render(engine->scene(), ui);
            renderer->finish();
        });
        engine->scenes().loadNow(game::Scene_Intro);
        double slowest = 0;
        WallClock::time_point waitOver{};
        for (int f = 0; f < 600; ++f) {
            WallClock::time_point frameStart = WallClock::now();
            const bool inIntro = engine->scenes().current() == game::Scene_Intro;
            engine->frame(1.0f / 60);
            if (f == 0) startup.push_back(msSince(t0));
            if (inIntro) slowest = std::max(slowest, msSince(frameStart));
            // The wait is over in the frame that asks for the menu (its sequences step); the menu
            // is built at that frame's end and drawn in the next one.
            if (inIntro && engine->scenes().current() == game::Scene_MainMenu) waitOver = frameStart;
            if (!inIntro && engine->scenes().current() == game::Scene_MainMenu) {
                afterWait.push_back(msSince(waitOver));
                break;
            }
        }
        slowestIntro.push_back(slowest);
        renderer.reset();
        engine.reset();
    }
    Spread::of(afterWait).report(state, "first_menu_after_wait_ms");
    Spread::of(slowestIntro).report(state, "intro_frame_ms");
    Spread::of(startup).report(state, "startup_ms");
}
BENCHMARK(BM_StartupToFirstMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
