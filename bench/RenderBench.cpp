// Rendered frame cost at 720x1280 on SDL's offscreen driver (Mesa llvmpipe): the demo court with
// its shadows and the sample HUD (sprites, fills, cached texts); and the process's peak memory
// after rendering, as a counter (kilobytes of resident set, from getrusage).

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/render/DemoScene.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/UiDrawList.h"

namespace {

long peakKilobytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

void renderDemo(benchmark::State& state, bool withHud) {
    std::string error;
    auto context = hf::OffscreenContext::create(error);
    if (!context) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    hf::EngineConfig c;
    c.dataDir = std::filesystem::temp_directory_path() / "hoopflick-bench";
    auto engine = std::make_unique<hf::Engine>(c);
    hf::DemoScene::build(engine->scene(), 5);
    engine->frame(1.0f / 60);
    hf::GlRenderer renderer(engine->resources());
    renderer.resize(720, 1280);
    hf::UiDrawList ui;
    if (withHud) hf::DemoScene::hud(ui);
    renderer.render(engine->scene(), ui);  // first frame loads textures and meshes
    renderer.finish();
    for (auto _ : state) {
        renderer.render(engine->scene(), ui);
        renderer.finish();
    }
    state.counters["draw_calls"] = renderer.drawCallsLastFrame();
    state.counters["peak_rss_kb"] = static_cast<double>(peakKilobytes());
}

}  // namespace

static void BM_RenderDemoCourt720x1280(benchmark::State& state) { renderDemo(state, false); }
BENCHMARK(BM_RenderDemoCourt720x1280)->Unit(benchmark::kMillisecond);

static void BM_RenderDemoCourtWithHud720x1280(benchmark::State& state) { renderDemo(state, true); }
BENCHMARK(BM_RenderDemoCourtWithHud720x1280)->Unit(benchmark::kMillisecond);
