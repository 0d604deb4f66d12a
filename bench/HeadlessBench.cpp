// The headless frame of the game playing itself (the --autoplay player, seeded, through the real
// touch input) on the stage play scene of court 1, against the rigid-body world's own step inside
// the same frames (WorkCounter: instructions where the CPU's counter can be read, else the
// thread's CPU time; `instructions` says which). Counters: frame_k and bullet_k (thousands of
// instructions, or microseconds, a frame: means over the run), ratio (frame / bullet),
// play_ratio (the same without the frames that build a new scene: a level's next or retry
// rebuilds the court; scene_builds counts them), and the ratio over each second of play:
// second_ratio with its 10th and 90th percentiles. What it
// leaves out: drawing (headless) and the sound device (the recording null backend).
//
//   build/release/bench/hoopflick_bench --benchmark_filter=HeadlessAutoplay

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/AutoPlayer.h"
#include "bench/Spread.h"
#include "bench/WorkCounter.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/render/Letterbox.h"
#include "game/play/ChallengeStart.h"
#include "game/scenes/SceneList.h"
#include "game/state/SCENENUM.h"

namespace {

void BM_HeadlessAutoplayFrame(benchmark::State& state) {
    WorkCounter counter;
    constexpr double kThousand = 1000;  // thousands of instructions, or microseconds (from nanoseconds)
    const long long frames = state.range(0);
    hf::EngineConfig config;
    config.dataDir = std::filesystem::temp_directory_path() / "hoopflick-headless-bench";
    std::filesystem::remove_all(config.dataDir);
    config.headless = true;
    hf::Engine engine(config);
    engine.setClock(std::make_unique<hf::FixedClock>());
    engine.input().setScreenSize({720, 1280});
    game::registerScenes(engine.scenes());
    engine.scenes().loadNow(game::Scene_Intro);
    game::ChallengeStart::begin(engine.scene(), 1);
    app::AutoPlayer player(engine, 3);
    const hf::Viewport screen = hf::Letterbox::fit(720, 1280);
    // The probe's own reads are taken off: one read's cost from each step, and two a step and
    // one more from the frame around them.
    std::uint64_t inStep = 0, stepStart = 0, steps = 0;
    const std::uint64_t cost = counter.readCost();
    engine.setPhysicsProbe([&](bool starting) {
        if (starting) {
            stepStart = counter.read();
            return;
        }
        const std::uint64_t span = counter.read() - stepStart;
        inStep += span > cost ? span - cost : 0;
        ++steps;
    });
    for (int i = 0; i < 300; ++i) {  // the intro and the stage's start
        player.beforeFrame(screen);
        engine.frame(1.0f / 60);
    }
    std::uint64_t frameTotal = 0, bulletTotal = 0, playFrames = 0, playBullet = 0, loads = 0;
    std::vector<double> secondRatio;
    for (auto _ : state) {
        std::uint64_t secondFrames = 0, secondBullet = 0;
        for (long long f = 0; f < frames; ++f) {
            player.beforeFrame(screen);
            inStep = steps = 0;
            const int loadsBefore = engine.scenes().loadCount();
            const std::uint64_t start = counter.read();
            engine.frame(1.0f / 60);
            const std::uint64_t span = counter.read() - start, reads = (2 * steps + 1) * cost;
            const std::uint64_t frame = span > reads ? span - reads : 0;
            frameTotal += frame;
            bulletTotal += inStep;
            if (engine.scenes().loadCount() == loadsBefore) {
                playFrames += frame;
                playBullet += inStep;
            } else {
                ++loads;
            }
            secondFrames += frame;
            secondBullet += inStep;
            if ((f + 1) % 60 == 0) {
                if (secondBullet > 0)
                    secondRatio.push_back(static_cast<double>(secondFrames) / static_cast<double>(secondBullet));
                secondFrames = secondBullet = 0;
            }
        }
    }
    engine.setPhysicsProbe(nullptr);
    const double n = static_cast<double>(frames) * static_cast<double>(state.iterations());
    state.counters["instructions"] = counter.instructions() ? 1 : 0;
    state.counters["frame_k"] = static_cast<double>(frameTotal) / n / kThousand;
    state.counters["bullet_k"] = static_cast<double>(bulletTotal) / n / kThousand;
    state.counters["ratio"] = bulletTotal ? static_cast<double>(frameTotal) / static_cast<double>(bulletTotal) : 0;
    // Without the frames that build a new scene (a level's retry or next level rebuilds the court).
    state.counters["play_ratio"] = playBullet ? static_cast<double>(playFrames) / static_cast<double>(playBullet) : 0;
    state.counters["scene_builds"] = static_cast<double>(loads);
    Spread::of(secondRatio).report(state, "second_ratio");
}
// Five minutes of play, 60 frames a second.
BENCHMARK(BM_HeadlessAutoplayFrame)->Arg(18000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
