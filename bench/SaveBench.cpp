// Save-file cost: a full SaveData (update of the existing file, atomic replace with fsync), a
// fresh store's creation step loading an existing file, and a frame with a burst of host rewards
// (each saves; the frame writes once).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "engine/core/Engine.h"
#include "game/host/EntryPoints.h"
#include "game/host/HostCall.h"
#include "game/host/hNetworkMessage.h"
#include "game/state/hDataManager.h"

namespace {

std::filesystem::path benchDataDir(const char* name) {
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() / ("hoopflick-bench-" + std::string(name) + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    return dir;
}

hf::EngineConfig configFor(const std::filesystem::path& dir) {
    hf::EngineConfig c;
    c.dataDir = dir;
    c.cacheDir = dir / "cache";
    return c;
}

}  // namespace

static void BM_SaveData(benchmark::State& state) {
    auto dir = benchDataDir("save");
    {
        hf::Engine engine(configFor(dir));
        game::hDataManager& store = game::hDataManager::getInstance(engine.scene());
        int n = 0;
        for (auto _ : state) {
            store.iCoin = ++n;
            store.SaveData();
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveData)->Unit(benchmark::kMicrosecond);

static void BM_LoadData(benchmark::State& state) {
    auto dir = benchDataDir("load");
    {
        hf::Engine engine(configFor(dir));
        game::hDataManager::getInstance(engine.scene()).SaveData();  // the file to load
        for (auto _ : state) {
            // A fresh store: its creation step forms the path and loads the file once.
            hf::GameObject& carrier = engine.scene().createObject("hDataManager");
            game::hDataManager& store = carrier.addComponent<game::hDataManager>();
            benchmark::DoNotOptimize(store.iCoin);
            engine.scene().destroyImmediate(carrier);
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadData)->Unit(benchmark::kMicrosecond);

static void BM_FrameWith2000HostRewards(benchmark::State& state) {
    auto dir = benchDataDir("burst");
    {
        hf::Engine engine(configFor(dir));
        game::hDataManager& store = game::hDataManager::getInstance(engine.scene());
        game::hNetworkMessage::getInstance(engine.scene());
        engine.frame(1.0f / 60);
        for (auto _ : state) {
            for (int i = 0; i < 2000; ++i)
                game::EntryPoints::post(engine, game::HostCall{"hNetworkMessage", "RewardAdOnRewarded", std::nullopt});
            engine.frame(1.0f / 60);
            benchmark::DoNotOptimize(store.iDiamond);
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FrameWith2000HostRewards)->Unit(benchmark::kMillisecond);
