/*
 * Runs the game headless for tests, driving it by frames and simulated fingers. Both constructors
 * end in init, which builds the engine that the other methods act on; time advances only as tests
 * step frames.
 */
#include "support/GameHarness.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/UiEventSystem.h"
#include "game/scenes/SceneList.h"

namespace testing_support {

GameHarness::GameHarness(HarnessOptions options) : ownDir_(std::make_unique<TempDir>()), dataDir_(ownDir_->path()) {
    init(options);
}

// ownDir_ stays null here, so the folder remains the caller's.
GameHarness::GameHarness(const std::filesystem::path& dataDir, HarnessOptions options) : dataDir_(dataDir) {
    init(options);
}

GameHarness::~GameHarness() {
    // The engine goes first, while the data folder's owner is still alive.
    engine_.reset();
}

void GameHarness::init(HarnessOptions options) {
    hf::EngineConfig config;
    config.dataDir = dataDir_;
    config.cacheDir = dataDir_ / "cache";
    config.seed = options.seed;
    config.headless = true;
    engine_ = std::make_unique<hf::Engine>(config);
    // The raw pointer is taken before the move, which empties `clock`.
    auto clock = std::make_unique<hf::FixedClock>(options.now);
    clock_ = clock.get();
    engine_->setClock(std::move(clock));
    if (options.registerGameScenes) game::registerScenes(engine_->scenes());
}

void GameHarness::step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->frame(1.0f / 60.0f);
}

void GameHarness::stepSeconds(float seconds) {
    // Rounds to the nearest frame: 0.29 s is 17.4, so 17 frames; 0.005 s steps none.
    step(static_cast<int>(std::lround(seconds * 60.0f)));
}

void GameHarness::swipe(hf::Vec2 from, hf::Vec2 to, int moves) {
    hf::Input& in = engine_->input();
    in.fingerDown(from);
    step();
    for (int i = 1; i <= moves; ++i) {
        // Measured from the start each time, so the last move has factor 1 and reaches `to`.
        in.fingerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)));
        step();
    }
    in.fingerUp(to);
}

hf::GameObject* GameHarness::onCanvas(const std::string& path) {
    return scene().find("Canvas/" + path);
}

bool GameHarness::tap(const std::string& path) {
    return hf::UiEventSystem::getInstance(scene()).clickPath("Canvas/" + path);
}

bool GameHarness::click(const std::string& path) {
    const bool clicked = tap(path);
    step();
    return clicked;
}

}  // namespace testing_support
