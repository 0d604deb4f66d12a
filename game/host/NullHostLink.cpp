/*
 * Swallows each outbound text, leaving only a debug log line.
 */
#include "game/host/NullHostLink.h"

#include "engine/core/Log.h"

namespace game {

void NullHostLink::send(const std::string& text) {
    hf::Log::debug("host", "dropped outbound " + text);
}

}  // namespace game
