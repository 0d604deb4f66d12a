#pragma once
// HostScriptPlayer: delivers the calls of a HostScript at their frames through the bridge's
// entry-point registry. A call of frame N runs between frames, at the start of frame N (frames
// counted from 0 at attach time); calls of one frame run in file order.

#include <memory>

#include "game/host/HostScript.h"

namespace hf {
class Engine;
}

namespace game {

class HostScriptPlayer {
public:
    // Hooks the script into the engine's frame loop; the engine keeps the player alive.
    static void Attach(hf::Engine& engine, HostScript script);

    // For the program: reads `path`, attaches it and returns true; on a read or parse error
    // returns false with `error` set ("line N: reason") — the program then exits with code 2.
    static bool AttachFile(hf::Engine& engine, const std::filesystem::path& path, std::string* error);
};

}  // namespace game
