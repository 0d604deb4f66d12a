#pragma once
// FuzzWorld: what the fuzz targets share: a private data folder for the process, a quiet log, an
// engine on a fixed clock (or the game on its main menu), and the check that ends a run when an
// invariant breaks.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/scenes/SceneList.h"
#include "game/state/SCENENUM.h"

namespace fuzz {

// A memory-backed folder when there is one: the store syncs every save to disk.
inline std::filesystem::path base() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

inline const std::filesystem::path& dataDir() {
    static const std::filesystem::path dir = [] {
        auto d = base() / ("hoopflick-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        hf::Log::setLevel(hf::LogLevel::Off);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(base() / ("hoopflick-fuzz-" + std::to_string(::getpid())), ec);
        });
        return d;
    }();
    return dir;
}

inline std::unique_ptr<hf::Engine> makeEngine() {
    hf::EngineConfig config;
    config.dataDir = dataDir();
    config.cacheDir = dataDir() / "cache";
    config.assetDir = dataDir() / "no-assets";
    config.headless = true;
    auto engine = std::make_unique<hf::Engine>(config);
    engine->setClock(std::make_unique<hf::FixedClock>(hf::LocalTime{2026, 6, 15, 12, 0, 0}));
    return engine;
}

// An engine with the game's scenes, on the main menu after its first frame.
inline std::unique_ptr<hf::Engine> mainMenuEngine() {
    auto e = makeEngine();
    game::registerScenes(e->scenes());
    e->scenes().loadNow(game::Scene_MainMenu);
    e->frame(1.0f / 60.0f);
    return e;
}

// Ends the run (a finding) when an invariant does not hold.
inline void check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: invariant broken: %s\n", what);
    std::abort();
}

}  // namespace fuzz
