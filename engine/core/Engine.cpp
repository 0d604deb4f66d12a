#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/assets/AssetPacks.h"
#include "engine/assets/Resources.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/ChannelBridge.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/Http.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"

namespace hf {

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      random_(config_.seed),
      clock_(std::make_unique<SystemClock>()),
      paths_(std::make_unique<Paths>(config_.dataDir, config_.cacheDir)),
      settings_(std::make_unique<Settings>(paths_->dataDir() / "settings.json")),
      resources_(std::make_unique<Resources>(config_.assetDir.empty() ? std::filesystem::path(HF_DEFAULT_ASSET_DIR)
                                                                      : config_.assetDir)),
      packs_(std::make_unique<AssetPacks>()),
      device_(std::make_unique<Device>(*settings_)),
      channel_(std::make_unique<ChannelBridge>(*settings_)),
      audio_(std::make_unique<NullAudioBackend>()),
      physics_(std::make_unique<PhysicsWorld>()),
      sequences_(std::make_unique<SequenceRunner>(time_)),
      scene_(std::make_unique<Scene>(*this)),
      scenes_(std::make_unique<SceneManager>(*scene_)) {
    // The desktop channel's exit ends the program, as a channel's exit dialog does on a phone.
    channel_->setExitAction([this] { requestQuit(); });
    // What interrupted writes left: every temporary in the data folder, which this run owns, and
    // the old ones in the cache folder, which other runs of the same user may be writing into.
    Files::removeStaleTemporariesIn(paths_->dataDir());
    Files::removeStaleTemporariesIn(paths_->cacheDir(), kSharedTemporaryAgeSeconds);
}

void Engine::setAudio(std::unique_ptr<AudioBackend> audio) {
    if (audio) audio_ = std::move(audio);
}

Engine::~Engine() {
    // Objects go first: their onDestroy() may still use the services.
    scenes_.reset();
    scene_.reset();
    http_.reset();
}

Http& Engine::http() {
    if (!http_) http_ = std::make_unique<Http>();
    return *http_;
}

int Engine::addFrameEndHook(std::function<void()> hook) {
    frameEndHooks_.emplace_back(nextFrameEndHook_, std::move(hook));
    return nextFrameEndHook_++;
}

void Engine::removeFrameEndHook(int id) {
    frameEndHooks_.erase(std::remove_if(frameEndHooks_.begin(), frameEndHooks_.end(),
                                        [id](const auto& entry) { return entry.first == id; }),
                         frameEndHooks_.end());
}

void Engine::frame(float realSeconds) {
    inFrame_ = true;
    settings_->holdWrites(true);  // a frame's settings changes are written once, at its end
    Time& t = time_;
    realSeconds = std::max(0.0f, realSeconds);
    t.unscaledDeltaTime = realSeconds;
    t.unscaledTimeAsDouble += realSeconds;
    t.unscaledTime = static_cast<float>(t.unscaledTimeAsDouble);
    float dt = std::min(realSeconds, t.maximumDeltaTime) * std::max(0.0f, t.timeScale);
    t.timeAsDouble += dt;
    t.time = static_cast<float>(t.timeAsDouble);

    // 1. Input, posted calls, HTTP, arrived packs.
    audio_->setFrame(t.frameCount);
    input_.beginFrame();
    if (!posted_.empty()) {  // calls posted while these run wait for the next frame
        std::deque<std::function<void()>> calls;
        calls.swap(posted_);
        for (auto& call : calls) call();
    }
    for (auto& hook : pollHooks_) hook();
    if (http_) http_->poll();
    packs_->poll();

    // 2. Starts.
    scene_->runStarts();

    // 3. Physics steps.
    t.fixedAccumulator += dt;
    while (t.timeScale > 0 && t.fixedAccumulator + 1e-7 >= t.fixedDeltaTime) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        t.inFixedStep = true;
        t.deltaTime = t.fixedDeltaTime;
        scene_->runFixedUpdate();
        if (physicsProbe_) physicsProbe_(true);
        physics_->step(t.fixedDeltaTime);
        if (physicsProbe_) physicsProbe_(false);
        if (physicsStep_) physicsStep_(t.fixedDeltaTime);
        t.inFixedStep = false;
    }
    if (t.fixedAccumulator < 0) t.fixedAccumulator = 0;

    // 4. Updates.
    t.deltaTime = dt;
    scene_->runUpdate();

    // 5. Sequences.
    sequences_->resumeDue();

    // 6. Removal, render, scene change.
    scene_->flushDestroyed();
    if (renderHook_ && !config_.headless) renderHook_();
    ++t.frameCount;
    scenes_->applyPending();

    // 7. Frame end. Hooks may add or remove hooks: run over a copy of the ids (kept, so a frame
    // allocates nothing here once it has run).
    frameEndIds_.clear();
    for (const auto& entry : frameEndHooks_) frameEndIds_.push_back(entry.first);
    for (int id : frameEndIds_) {
        auto it = std::find_if(frameEndHooks_.begin(), frameEndHooks_.end(),
                               [id](const auto& entry) { return entry.first == id; });
        if (it != frameEndHooks_.end()) {
            auto hook = it->second;
            hook();
        }
    }
    settings_->holdWrites(false);
    inFrame_ = false;
}

}  // namespace hf
