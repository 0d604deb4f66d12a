#pragma once
// GameHarness: a headless game for tests. It owns an engine with a temporary data folder, a fixed
// clock and a fixed seed, registers the game's scenes, and steps frames of 1/60 s.

#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "support/TempDir.h"

namespace testing_support {

struct HarnessOptions {
    hf::LocalTime now{2026, 6, 15, 12, 0, 0};
    std::uint32_t seed = 12345;
    bool registerGameScenes = true;
};

class GameHarness {
public:
    explicit GameHarness(HarnessOptions options = {});
    // A second harness on the same data folder: a restart of the game.
    GameHarness(const std::filesystem::path& dataDir, HarnessOptions options = {});
    ~GameHarness();

    hf::Engine& engine() { return *engine_; }
    hf::Scene& scene() { return engine_->scene(); }
    hf::FixedClock& clock() { return *clock_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    void load(int sceneNumber) { engine_->scenes().loadNow(sceneNumber); }
    void step(int frames = 1);
    void stepSeconds(float seconds);
    // A straight swipe: finger down at `from` and a frame, `moves` even moves to `to` with a frame
    // after each, then the finger lifted (the caller steps on from there).
    void swipe(hf::Vec2 from, hf::Vec2 to, int moves = 6);

    // The screen's elements by their path below the "Canvas" object ("ResultPanel/FailResult").
    // onCanvas: the element, or null. shown: whether it stands on screen. tap: clicks it as a
    // finger would, with no frame after; click: the same, then one frame. Both are false when the
    // element is missing, hidden or not clickable.
    hf::GameObject* onCanvas(const std::string& path);
    bool shown(const std::string& path) { return onCanvas(path) != nullptr; }
    bool tap(const std::string& path);
    bool click(const std::string& path);

private:
    void init(HarnessOptions options);
    std::unique_ptr<TempDir> ownDir_;
    std::filesystem::path dataDir_;
    std::unique_ptr<hf::Engine> engine_;
    hf::FixedClock* clock_ = nullptr;
};

}  // namespace testing_support
