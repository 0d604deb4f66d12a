#pragma once
// Engine: the context every component reaches through Component::engine(). It owns the scene,
// the clocks, the input state, the timed sequences and the platform services, and runs one frame
// in this order:
//   1. input (fed by the app or a test before frame()), calls posted since the last frame
//      (host entry points), completed HTTP requests, asset packs that arrived;
//   2. start() for components that have not started;
//   3. while the accumulator holds a fixed step: fixedUpdate() everywhere, then one physics step
//      with its trigger and collision callbacks (no step at time scale 0);
//   4. update() everywhere (Time::deltaTime = scaled frame time);
//   5. timed sequences whose wait is over resume;
//   6. objects destroyed this frame are removed; render (skipped headless); a requested scene
//      load happens;
//   7. frame-end hooks run last (the store writes the save file a frame's changes asked for),
//      then the settings file is written once if the frame changed it.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SequenceRunner.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace hf {

class AssetPacks;
class AudioBackend;
class Paths;
class Settings;
class Resources;
class Device;
class ChannelBridge;
class PhysicsWorld;
class Http;

struct EngineConfig {
    std::filesystem::path dataDir;   // empty: the user's application data folder
    std::filesystem::path cacheDir;  // empty: a per-user temporary folder
    std::filesystem::path assetDir;  // empty: the built asset folder
    std::uint32_t seed = 5489u;
    bool headless = true;
};

class Engine {
public:
    // Temporaries in the shared cache folder younger than this may belong to a run that is
    // writing them right now; the start-up sweep leaves them.
    static constexpr double kSharedTemporaryAgeSeconds = 60;

    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Runs one frame of `realSeconds` of wall time (1/60 s in tests).
    void frame(float realSeconds);

    Scene& scene() { return *scene_; }
    SceneManager& scenes() { return *scenes_; }
    SequenceRunner& sequences() { return *sequences_; }
    Time& time() { return time_; }
    Input& input() { return input_; }
    Random& random() { return random_; }
    const Clock& clock() const { return *clock_; }
    void setClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }
    Paths& paths() { return *paths_; }
    Settings& settings() { return *settings_; }
    Resources& resources() { return *resources_; }
    // The assets that arrive after the start (the web page's packs); all present elsewhere.
    AssetPacks& packs() { return *packs_; }
    Device& device() { return *device_; }
    ChannelBridge& channel() { return *channel_; }
    // Sound output: a NullAudioBackend (recording) unless the program installs a real one.
    AudioBackend& audio() { return *audio_; }
    void setAudio(std::unique_ptr<AudioBackend> audio);
    // The rigid-body world, stepped once per fixed step right after fixedUpdate().
    PhysicsWorld& physics() { return *physics_; }
    // Web requests, created on first use and polled in step 1 after the poll hooks.
    Http& http();
    bool httpCreated() const { return static_cast<bool>(http_); }
    const EngineConfig& config() const { return config_; }
    bool headless() const { return config_.headless; }

    // Queues a call to run on the game thread at the start of the next frame (host entry points).
    void post(std::function<void()> call) { posted_.push_back(std::move(call)); }
    std::size_t postedCount() const { return posted_.size(); }

    // Per-frame hooks of backends: poll hooks run at step 1 after input and posted calls, in the
    // order added (UI touch routing, HTTP completions); the physics step and render at theirs.
    void addPollHook(std::function<void()> hook) { pollHooks_.push_back(std::move(hook)); }
    void setPhysicsStep(std::function<void(float)> step) { physicsStep_ = std::move(step); }
    void setRenderHook(std::function<void()> hook) { renderHook_ = std::move(hook); }
    // Called with true right before and false right after each physics step of step 3
    // (benchmarks measure the rigid-body world's own share of a frame with it).
    void setPhysicsProbe(std::function<void(bool)> probe) { physicsProbe_ = std::move(probe); }
    // Frame-end hooks run at step 7, in the order added; the id removes one again.
    int addFrameEndHook(std::function<void()> hook);
    void removeFrameEndHook(int id);
    // True from the start of frame() to its end (the frame-end hooks included).
    bool inFrame() const { return inFrame_; }

    // Window focus: the program reports losing it or being minimised (false) and getting it
    // back (true); hooks run in the order added (the game pauses its music and clocks there).
    void addFocusHook(std::function<void(bool)> hook) { focusHooks_.push_back(std::move(hook)); }
    void notifyFocus(bool focused) {
        for (auto& hook : focusHooks_) hook(focused);
    }

    // The game asks to quit (exit button, channel exit); the program loop ends after this frame.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    EngineConfig config_;
    Time time_;
    Input input_;
    Random random_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Paths> paths_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<AssetPacks> packs_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<ChannelBridge> channel_;
    std::unique_ptr<AudioBackend> audio_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<Http> http_;
    std::unique_ptr<SequenceRunner> sequences_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<SceneManager> scenes_;
    std::deque<std::function<void()>> posted_;
    std::vector<std::function<void()>> pollHooks_;
    std::function<void(float)> physicsStep_;
    std::function<void()> renderHook_;
    std::function<void(bool)> physicsProbe_;
    std::vector<std::function<void(bool)>> focusHooks_;
    bool quitRequested_ = false;
    std::vector<std::pair<int, std::function<void()>>> frameEndHooks_;
    std::vector<int> frameEndIds_;  // the ids of one frame's end, reused from frame to frame
    int nextFrameEndHook_ = 1;
    bool inFrame_ = false;
};

}  // namespace hf
