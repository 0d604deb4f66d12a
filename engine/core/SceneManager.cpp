/*
 * Keeps one builder per number and swaps the contents of a single Scene between them. A request
 * only records its number; applyPending() puts it to the gate and, once let through, passes it to
 * loadNow(), which clears the old objects before the builder adds new ones.
 */
#include "engine/core/SceneManager.h"

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace hf {

void SceneManager::registerScene(int number, std::string name, Builder builder) {
    builders_[number] = {std::move(name), std::move(builder)};
}

void SceneManager::load(int number) {
    if (!has(number)) {
        Log::error("scene", "no scene has the number " + std::to_string(number));
        return;
    }
    pending_ = number;
}

void SceneManager::applyPending() {
    if (pending_ < 0) return;
    int n = pending_;
    if (gate_ && !gate_(scene_, n)) {
        // held_ keeps the number last reported, so a gate that refuses scene 3 for sixty frames
        // logs one line. pending_ stays set, which makes the next call ask again.
        if (held_ != n) Log::info("scene", "opening " + builders_.at(n).name + " waits for its assets");
        held_ = n;
        return;
    }
    // Cleared before the load, so a builder that itself calls load() leaves its request standing
    // for the next applyPending().
    pending_ = -1;
    held_ = -1;
    loadNow(n);
}

void SceneManager::loadNow(int number) {
    auto it = builders_.find(number);
    if (it == builders_.end()) {
        Log::error("scene", "no scene has the number " + std::to_string(number));
        return;
    }
    scene_.unloadNonPersistent();
    scene_.engine().resources().clearPrefetch();  // pictures queued for the screen that goes
    current_ = number;
    ++loadCount_;
    Log::debug("scene", "loading " + it->second.name);
    scene_.beginBuild();
    it->second.builder(scene_);
    scene_.endBuild();
}

const std::string& SceneManager::currentName() const {
    static const std::string none;
    auto it = builders_.find(current_);
    return it == builders_.end() ? none : it->second.name;
}

}  // namespace hf
