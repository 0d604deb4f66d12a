#include "game/host/HostScriptPlayer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/host/EntryPoints.h"

namespace game {

namespace {

struct PlayerState {
    std::vector<HostScript::Item> items;  // sorted by frame, file order kept within a frame
    std::size_t next = 0;
    int frame = 0;  // the frame whose calls are posted next
};

// Posts the calls of state.frame; they run at the start of that frame.
void postDue(hf::Engine& engine, PlayerState& state) {
    while (state.next < state.items.size() && state.items[state.next].frame <= state.frame)
        EntryPoints::post(engine, state.items[state.next++].call);
    ++state.frame;
}

}  // namespace

void HostScriptPlayer::Attach(hf::Engine& engine, HostScript script) {
    auto state = std::make_shared<PlayerState>();
    state->items = script.items();
    std::stable_sort(state->items.begin(), state->items.end(),
                     [](const HostScript::Item& a, const HostScript::Item& b) { return a.frame < b.frame; });
    hf::Engine* target = &engine;
    postDue(engine, *state);  // frame 0's calls run at the start of the first frame
    // Poll hooks run after the posted calls of a frame, so what they post waits for the next one.
    engine.addPollHook([target, state]() {
        if (state->next < state->items.size()) postDue(*target, *state);
    });
}

bool HostScriptPlayer::AttachFile(hf::Engine& engine, const std::filesystem::path& path, std::string* error) {
    std::optional<HostScript> script = HostScript::Load(path, error);
    if (!script) return false;
    Attach(engine, std::move(*script));
    return true;
}

}  // namespace game
