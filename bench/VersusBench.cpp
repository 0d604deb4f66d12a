// Frame cost of one versus frame (the court, seven balls with three in flight, the sliding rim,
// the computer opponent scoring, the versus scoreboard) next to a stage-play frame of the same
// court kind, both built by their real scenes, headless.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/RigidBody.h"
#include "game/host/hNetworkMessage.h"
#include "game/play/ChallengeStart.h"
#include "game/play/GoalInCheck.h"
#include "game/scenes/SceneList.h"
#include "game/state/SCENENUM.h"
#include "game/state/hDataManager.h"

namespace {

constexpr int kKind = 6;

// Keeps balls 1-3 in the air, one thrown again every 20 frames.
void throwInTurn(hf::Scene& scene, int frame) {
    if (frame % 20 != 0) return;
    const int n = (frame / 20) % 3;
    hf::GameObject* ball = scene.find("Ball_" + std::to_string(n + 1));
    if (!ball) return;
    const float angle = 63.0f * hf::kDeg2Rad;
    ball->transform().setPosition({-0.6f + 0.6f * static_cast<float>(n), 1.4f, -10.0f});
    ball->getComponent<hf::RigidBody>()->setVelocity(hf::Vec3{0, std::sin(angle), std::cos(angle)} * 27.0f);
}

std::unique_ptr<hf::Engine> makeEngine(const char* folder) {
    hf::EngineConfig config;
    config.dataDir = std::filesystem::temp_directory_path() / folder;
    config.headless = true;
    auto engine = std::make_unique<hf::Engine>(config);
    game::registerScenes(engine->scenes());
    game::hDataManager& store = game::hDataManager::getInstance(engine->scene());
    engine->frame(1.0f / 60);  // the store's first frame
    store.iCoin = 100000000;
    store.iBallNumUP = 3;
    store.bIsSound = false;
    return engine;
}

void runFrames(benchmark::State& state, hf::Engine& engine, int rimScore) {
    hf::Scene& scene = engine.scene();
    game::hDataManager& store = game::hDataManager::getInstance(scene);
    for (int i = 0; i < 400; ++i) engine.frame(1.0f / 60);  // past the opening
    if (auto* goal = scene.findObjectOfType<game::GoalInCheck>(true)) goal->Score = rimScore;
    int frame = 0;
    for (auto _ : state) {
        store.fLeftTime = 40;  // the clock never runs out
        throwInTurn(scene, frame++);
        engine.frame(1.0f / 60);
    }
}

void BM_StagePlayFrame(benchmark::State& state) {
    auto engine = makeEngine("hoopflick-stage-frame-bench");
    game::ChallengeStart::writeParameters(engine->scene(), kKind);
    engine->scenes().loadNow(game::Scene_InGame);
    game::hDataManager::getInstance(engine->scene()).iPurposeScore = 30;
    runFrames(state, *engine, 30);  // every threshold met: the rim runs its full pattern
}
BENCHMARK(BM_StagePlayFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_VersusFrame(benchmark::State& state) {
    auto engine = makeEngine("hoopflick-versus-frame-bench");
    game::hDataManager& store = game::hDataManager::getInstance(engine->scene());
    store.iStageKind = kKind;
    store.fLeftTime = 45;
    store.fRimSpeed = 0.5f;
    store.bIsAI = true;
    store.iMultiTotalCount = 10;
    game::hNetworkMessage::getInstance(engine->scene()).TakeMultiStake();
    engine->scenes().loadNow(game::Scene_Multi);
    runFrames(state, *engine, 30);  // 30 points: the rim slides
    state.counters["enemyScore"] = store.iEnemyScore;
}
BENCHMARK(BM_VersusFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
