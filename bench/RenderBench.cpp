// Rendered frame cost at 720x1280 on SDL's offscreen driver (Mesa llvmpipe): the demo court with
// its shadows, with the sample HUD, and with a UI-heavy canvas (40 images, 15 texts) walked into
// the 2D list each frame; and the process's peak memory after rendering, as a counter (kilobytes
// of resident set, from getrusage).

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include "bench/OffscreenBench.h"
#include "engine/core/Engine.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/courts/DemoCourt.h"

namespace {

long peakKilobytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

enum class Ui { None, Hud, Heavy };

// A menu-like screen: a grid of 40 pictures (some filled bars, some plain colour) and 15 labels,
// with a changing counter so one text re-renders each frame.
hf::Text* heavyUi(hf::Scene& scene) {
    hf::GameObject& canvas = scene.createObject("HeavyCanvas");
    canvas.addComponent<hf::Canvas>();
    auto element = [&](hf::Vec2 min, hf::Vec2 size) -> hf::GameObject& {
        hf::GameObject& o = scene.createObject("E", &canvas);
        auto& rt = o.addComponent<hf::RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = min;
        rt.sizeDelta = size;
        return o;
    };
    const char* sprites[] = {"UI/kit/panel_dark", "UI/kit/icon_coin", "UI/kit/bar_fill", "", "UI/kit/icon_pause"};
    for (int i = 0; i < 40; ++i) {
        auto& img = element({20.0f + (i % 5) * 140.0f, 40.0f + (i / 5) * 150.0f}, {130, 140}).addComponent<hf::Image>();
        img.setSprite(sprites[i % 5]);
        if (i % 5 == 3) img.color = {0.2f, 0.5f, 0.9f, 0.8f};
        if (i % 5 == 2) {
            img.type = hf::Image::Type::Filled;
            img.setFillAmount(0.6f);
        }
    }
    hf::Text* counter = nullptr;
    for (int i = 0; i < 15; ++i) {
        auto& t = element({20.0f + (i % 3) * 230.0f, 80.0f + (i / 3) * 240.0f}, {220, 60})
                      .addComponent<hf::Text>("Label " + std::to_string(i * 1250));
        t.fontSize = 36;
        t.color = hf::Color::white();
        t.bold = i % 2 == 0;
        counter = &t;
    }
    return counter;
}

void renderDemo(benchmark::State& state, Ui uiKind) {
    auto context = OffscreenBench::contextOrSkip(state);
    if (!context) return;
    hf::EngineConfig c;
    c.dataDir = std::filesystem::temp_directory_path() / "hoopflick-bench";
    auto engine = std::make_unique<hf::Engine>(c);
    game::DemoCourt::build(engine->scene(), 5);
    hf::Text* counter = nullptr;
    if (uiKind == Ui::Hud) game::DemoCourt::hud(engine->scene());
    if (uiKind == Ui::Heavy) counter = heavyUi(engine->scene());
    engine->frame(1.0f / 60);
    hf::GlRenderer renderer(engine->resources());
    renderer.resize(720, 1280);
    hf::UiDrawList ui;
    auto frame = [&] {
        ui.clear();
        hf::UiRenderer::collect(engine->scene(), ui);
        renderer.render(engine->scene(), ui);
        renderer.finish();
    };
    frame();  // the first frame loads textures and meshes
    int n = 0;
    for (auto _ : state) {
        if (counter) counter->setText(std::to_string(n++ % 60));
        frame();
    }
    state.counters["draw_calls"] = renderer.drawCallsLastFrame();
    state.counters["peak_rss_kb"] = static_cast<double>(peakKilobytes());
}

}  // namespace

static void BM_RenderDemoCourt720x1280(benchmark::State& state) {
    renderDemo(state, Ui::None);
}
BENCHMARK(BM_RenderDemoCourt720x1280)->Unit(benchmark::kMillisecond);

static void BM_RenderDemoCourtWithHud720x1280(benchmark::State& state) {
    renderDemo(state, Ui::Hud);
}
BENCHMARK(BM_RenderDemoCourtWithHud720x1280)->Unit(benchmark::kMillisecond);

static void BM_RenderUiHeavyFrame720x1280(benchmark::State& state) {
    renderDemo(state, Ui::Heavy);
}
BENCHMARK(BM_RenderUiHeavyFrame720x1280)->Unit(benchmark::kMillisecond);
