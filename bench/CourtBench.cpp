// Headless frame cost of a challenge court, with the number of balls on the court and the number
// kept in flight as the two arguments: the bare court (its balls, rim and goal volumes; the rim
// running its full pattern) and the whole stage play scene (scoreboard, clock, buttons, touch
// routing, the popups hidden behind it) in play on court 1. Each also measures, on its own court
// afterwards, the raw physics loop: the same world stepped the same way with the same throws and
// nothing else. Counters: frame_us and raw_us (CPU per frame: medians of 20 rounds, with _p10 and
// _p90) and the ratio of the medians.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/Spread.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/courts/CourtBuilder.h"
#include "game/play/ChallengeStart.h"
#include "game/scenes/SceneList.h"
#include "game/state/SCENENUM.h"
#include "game/state/hDataManager.h"

namespace {

constexpr float kFrame = 1.0f / 60;

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// CPU microseconds per call over 20 rounds of 60 calls (each round's mean: one call is too short
// for the clock): their median and spread.
Spread cpuUsPerFrame(const std::function<void()>& frame) {
    std::vector<double> rounds;
    for (int round = 0; round < 20; ++round) {
        const int frames = 60;
        double t0 = threadCpuSeconds();
        for (int i = 0; i < frames; ++i) frame();
        rounds.push_back((threadCpuSeconds() - t0) * 1e6 / frames);
    }
    return Spread::of(rounds);
}

// Keeps `inFlight` of the shown balls in the air: one of them, in turn, is thrown again every 20
// frames.
class Thrower {
public:
    Thrower(std::vector<hf::GameObject*> balls, int inFlight) : balls_(std::move(balls)), inFlight_(inFlight) {}
    void operator()() {
        if (inFlight_ > 0 && frame_ % 20 == 0) {
            int n = (frame_ / 20) % inFlight_;
            hf::GameObject& ball = *balls_[static_cast<std::size_t>(n)];
            ball.transform().setPosition({-0.6f + 0.3f * static_cast<float>(n), 1.4f, -10.0f});
            const float angle = 63.0f * hf::kDeg2Rad;
            ball.getComponent<hf::RigidBody>()->setVelocity(hf::Vec3{0, std::sin(angle), std::cos(angle)} * 27.0f);
        }
        ++frame_;
    }

private:
    std::vector<hf::GameObject*> balls_;
    int inFlight_;
    long long frame_ = 0;
};

// The balls named Ball_1 .. Ball_7; those past `count` are taken off the court.
std::vector<hf::GameObject*> keepBalls(hf::Scene& scene, int count) {
    std::vector<hf::GameObject*> kept;
    for (int i = 1; i <= game::CourtBuilder::kBallCount; ++i) {
        hf::GameObject* ball = scene.findIncludingInactive("Ball_" + std::to_string(i));
        if (!ball) continue;
        if (static_cast<int>(kept.size()) < count)
            kept.push_back(ball);
        else
            ball->setActive(false);
    }
    return kept;
}

// The engine's own fixed-step accumulation, around the physics step alone.
class RawLoop {
public:
    explicit RawLoop(hf::Engine& engine) : engine_(engine) {}
    void operator()() {
        accumulator_ += kFrame;
        const float step = engine_.time().fixedDeltaTime;
        while (accumulator_ + 1e-7f >= step) {
            accumulator_ -= step;
            engine_.physics().step(step);
        }
    }

private:
    hf::Engine& engine_;
    float accumulator_ = 0;
};

void measure(benchmark::State& state, hf::Engine& engine, int balls, int inFlight) {
    std::vector<hf::GameObject*> shown = keepBalls(engine.scene(), balls);
    inFlight = std::min(inFlight, static_cast<int>(shown.size()));
    Thrower thrower(shown, inFlight);
    auto frame = [&] {
        thrower();
        engine.frame(kFrame);
    };
    for (int i = 0; i < 120; ++i) frame();
    for (auto _ : state) frame();
    const Spread frameUs = cpuUsPerFrame(frame);
    Thrower rawThrower(shown, inFlight);
    RawLoop raw(engine);
    const Spread rawUs = cpuUsPerFrame([&] {
        rawThrower();
        raw();
    });
    std::vector<hf::Component*> active;
    engine.scene().activeComponents(active);
    state.counters["components"] = static_cast<double>(active.size());
    state.counters["timeScale"] = engine.time().timeScale;
    frameUs.report(state, "frame_us");
    rawUs.report(state, "raw_us");
    state.counters["ratio"] = rawUs.median > 0 ? frameUs.median / rawUs.median : 0;
}

hf::EngineConfig headlessConfig(const char* name) {
    hf::EngineConfig config;
    config.dataDir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(config.dataDir);
    config.headless = true;
    return config;
}

// The bare court and the stage scene take the same cases, so their ratios compare.
void inPlayArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"balls", "inFlight"})->Args({7, 3})->Args({7, 0})->Args({4, 1})->Unit(benchmark::kMicrosecond);
}

void BM_CourtFrame(benchmark::State& state) {
    hf::Engine engine(headlessConfig("hoopflick-court-bench"));
    hf::Scene& scene = engine.scene();
    auto& store = game::hDataManager::getInstance(scene);
    store.iStageKind = 6;
    store.iBallNumUP = 3;
    store.iPurposeScore = 30;
    store.iSaveScore = 30;  // every threshold met: the rim runs its full pattern
    store.fLeftTime = 1e9f;
    scene.beginBuild();
    game::CourtBuilder::build(scene, 6);
    scene.endBuild();
    for (int i = 0; i < 400; ++i) engine.frame(kFrame);  // the rim is moving by now
    measure(state, engine, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK(BM_CourtFrame)->Apply(inPlayArgs);

void BM_StageFrame(benchmark::State& state) {
    hf::Engine engine(headlessConfig("hoopflick-stage-bench"));
    engine.setClock(std::make_unique<hf::FixedClock>());
    game::registerScenes(engine.scenes());
    game::ChallengeStart::begin(engine.scene(), 1);
    engine.scenes().loadNow(game::Scene_Intro);
    for (int i = 0; i < 300; ++i) engine.frame(kFrame);  // the intro and the stage's start are over
    if (engine.scenes().current() != game::Scene_InGame) {
        state.SkipWithError("the stage play scene did not open");
        return;
    }
    game::hDataManager::getInstance(engine.scene()).fLeftTime = 1e9f;  // no time-up while measured
    measure(state, engine, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK(BM_StageFrame)->Apply(inPlayArgs);

}  // namespace
