// Rendered frame cost of the game's own scenes at 720x1280 on SDL's offscreen driver (Mesa
// llvmpipe; set LP_NUM_THREADS=1 for the one-thread figure), against the floor of a rendered
// frame drawn by the same renderer in the same process: a clear and one full-screen textured,
// blended quad. CPU time is the whole process's (the driver's threads included) and every frame
// ends in glFinish, so the driver's work is counted in the frame that queued it. Counters:
// floor_ms and frame_ms (CPU per frame, the two called in turn after the timed loop: medians,
// with _p10 and _p90), ratio (of the medians), uncached_ms and uncached_ratio (the frame drawn
// whole, without the renderer's frame cache, beside the floor again), draw_calls, peak_rss_kb.
//
//   LP_NUM_THREADS=1 build/release/bench/hoopflick_bench --benchmark_filter=Rendered

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/OffscreenBench.h"
#include "bench/Spread.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/UiRenderer.h"
#include "game/play/ChallengeStart.h"
#include "game/scenes/SceneList.h"
#include "game/state/SCENENUM.h"
#include "game/state/hDataManager.h"

namespace {

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

long peakKilobytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Process CPU milliseconds of each call of `a` and of `b`, called in turn 60 times each, so
// both see the same moments of a loaded machine.
void sideBySide(const std::function<void()>& a, const std::function<void()>& b, std::vector<double>& ta,
                std::vector<double>& tb) {
    for (int i = 0; i < 60; ++i) {
        double t0 = processCpuSeconds();
        a();
        double t1 = processCpuSeconds();
        b();
        double t2 = processCpuSeconds();
        ta.push_back((t1 - t0) * 1000.0);
        tb.push_back((t2 - t1) * 1000.0);
    }
}

std::unique_ptr<hf::Engine> gameEngine(const char* name) {
    hf::EngineConfig config;
    config.dataDir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(config.dataDir);
    config.headless = true;  // the benchmark draws, not the engine's render hook
    auto engine = std::make_unique<hf::Engine>(config);
    engine->setClock(std::make_unique<hf::FixedClock>());
    game::registerScenes(engine->scenes());
    return engine;
}

// Draws the scene `prepare` leaves in the engine, one engine frame and one rendered frame per
// iteration, next to the floor frame.
// `prepare` returns what to do before each frame (nothing, or throwing balls).
void renderScene(benchmark::State& state, const char* name,
                 const std::function<std::function<void()>(hf::Engine&)>& prepare) {
    auto context = OffscreenBench::contextOrSkip(state);
    if (!context) return;
    auto engine = gameEngine(name);
    std::function<void()> beforeFrame = prepare(*engine);
    hf::GlRenderer renderer(engine->resources());
    renderer.resize(720, 1280);
    hf::UiDrawList ui;
    auto sceneFrame = [&] {
        if (beforeFrame) beforeFrame();
        engine->frame(1.0f / 60);
        ui.clear();
        hf::UiRenderer::collect(engine->scene(), ui);
        renderer.render(engine->scene(), ui);
        renderer.finish();
    };

    // The floor: an empty scene (no camera: a clear) and the menu backdrop over the whole screen.
    hf::EngineConfig floorConfig;
    floorConfig.dataDir = std::filesystem::temp_directory_path() / (std::string(name) + "-floor");
    hf::Engine floorEngine(floorConfig);
    hf::UiDrawList floorUi;
    hf::UiSprite backdrop;
    backdrop.sprite = "UI/0_main/bg_main";
    backdrop.rect = {0, 0, hf::UiDrawList::kReferenceWidth, hf::UiDrawList::kReferenceHeight};
    floorUi.sprite(backdrop);
    // Drawn whole every time: the frame cache would keep this one frame and only copy it.
    hf::GlRenderer floorRenderer(floorEngine.resources());
    floorRenderer.resize(720, 1280);
    floorRenderer.setFrameCache(false);
    auto floorFrame = [&] {
        floorRenderer.render(floorEngine.scene(), floorUi);
        floorRenderer.finish();
    };

    for (int i = 0; i < 10; ++i) sceneFrame();  // first uses load textures and meshes
    for (int i = 0; i < 10; ++i) floorFrame();
    for (auto _ : state) sceneFrame();
    state.counters["draw_calls"] = renderer.drawCallsLastFrame();
    std::vector<double> floorMs, frameMs, floorMs2, uncachedMs;
    sideBySide(floorFrame, sceneFrame, floorMs, frameMs);
    // The same frame drawn whole, without the frame cache, beside the floor again.
    renderer.setFrameCache(false);
    sideBySide(floorFrame, sceneFrame, floorMs2, uncachedMs);
    const Spread floor = Spread::of(floorMs), frame = Spread::of(frameMs), uncached = Spread::of(uncachedMs);
    floor.report(state, "floor_ms");
    frame.report(state, "frame_ms");
    uncached.report(state, "uncached_ms");
    state.counters["ratio"] = floor.median > 0 ? frame.median / floor.median : 0;
    const double floor2 = Spread::of(floorMs2).median;
    state.counters["uncached_ratio"] = floor2 > 0 ? uncached.median / floor2 : 0;
    state.counters["peak_rss_kb"] = static_cast<double>(peakKilobytes());
}

}  // namespace

// A challenge on court 1 in play, after the stage intro (start gate, camera moves).
static void BM_RenderedCourtFrame(benchmark::State& state) {
    renderScene(state, "hoopflick-bench-court", [](hf::Engine& engine) {
        game::ChallengeStart::begin(engine.scene(), 1);
        engine.scenes().loadNow(game::Scene_Intro);
        for (int i = 0; i < 300; ++i) engine.frame(1.0f / 60);
        return std::function<void()>();
    });
}
BENCHMARK(BM_RenderedCourtFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The main menu as the intro opens it.
static void BM_RenderedMenuFrame(benchmark::State& state) {
    renderScene(state, "hoopflick-bench-menu", [](hf::Engine& engine) {
        engine.scenes().loadNow(game::Scene_Intro);
        for (int i = 0; i < 180; ++i) engine.frame(1.0f / 60);
        return std::function<void()>();
    });
}
BENCHMARK(BM_RenderedMenuFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The same court with three balls kept in flight (one thrown again every 20 frames) and the rim
// in its full pattern: the moving part of the scene is drawn every frame.
static void BM_RenderedCourtFrameInPlay(benchmark::State& state) {
    renderScene(state, "hoopflick-bench-court-play", [](hf::Engine& engine) {
        game::ChallengeStart::begin(engine.scene(), 1);
        engine.scenes().loadNow(game::Scene_Intro);
        for (int i = 0; i < 300; ++i) engine.frame(1.0f / 60);
        auto& store = game::hDataManager::getInstance(engine.scene());
        store.fLeftTime = 1e9f;
        store.iPurposeScore = 30;
        store.iSaveScore = 30;
        std::vector<hf::GameObject*> balls;
        for (int i = 1; i <= 3; ++i)
            if (hf::GameObject* b = engine.scene().find("Ball_" + std::to_string(i))) balls.push_back(b);
        auto frame = std::make_shared<long long>(0);
        return std::function<void()>([balls, frame] {
            if (!balls.empty() && *frame % 20 == 0) {
                std::size_t n = static_cast<std::size_t>(*frame / 20) % balls.size();
                balls[n]->transform().setPosition({-0.6f + 0.6f * static_cast<float>(n), 1.4f, -10.0f});
                const float angle = 63.0f * hf::kDeg2Rad;
                balls[n]->getComponent<hf::RigidBody>()->setVelocity(hf::Vec3{0, std::sin(angle), std::cos(angle)} *
                                                                     27.0f);
            }
            ++*frame;
        });
    });
}
BENCHMARK(BM_RenderedCourtFrameInPlay)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
