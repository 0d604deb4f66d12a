// Frame cost of a challenge court: seven balls, three of them kept in flight, the rim moving in
// its square loop, headless.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "game/courts/CourtBuilder.h"
#include "game/state/hDataManager.h"

namespace {

void BM_CourtFrame(benchmark::State& state) {
    hf::EngineConfig config;
    config.dataDir = std::filesystem::temp_directory_path() / "hoopflick-court-bench";
    config.headless = true;
    hf::Engine engine(config);
    hf::Scene& scene = engine.scene();
    auto& store = game::hDataManager::getInstance(scene);
    store.iStageKind = 6;
    store.iBallNumUP = 3;
    store.iPurposeScore = 30;
    store.iSaveScore = 30;  // every threshold met: the rim runs its full pattern
    store.fLeftTime = 1e9f;
    scene.beginBuild();
    game::Court court = game::CourtBuilder::build(scene, 6);
    scene.endBuild();
    for (int i = 0; i < 400; ++i) engine.frame(1.0f / 60);  // the rim is moving by now

    const float angle = 63.0f * hf::kDeg2Rad;
    const hf::Vec3 throwVelocity = hf::Vec3{0, std::sin(angle), std::cos(angle)} * 27.0f;
    int frame = 0;
    for (auto _ : state) {
        // Balls 1-3 are thrown again in turn, so three are always in the air.
        if (frame % 20 == 0) {
            int n = (frame / 20) % 3;
            hf::GameObject& ball = *court.balls[n];
            ball.transform().setPosition({-0.6f + 0.6f * static_cast<float>(n), 1.4f, -10.0f});
            ball.getComponent<hf::RigidBody>()->setVelocity(throwVelocity);
        }
        engine.frame(1.0f / 60);
        ++frame;
    }
    state.counters["rimX"] = court.goal->transform().position().x;
}
BENCHMARK(BM_CourtFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
