#include "engine/core/Wiring.h"

#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace hf {

bool Wiring::mistake(std::string_view what, const char* file, int line) {
    std::string_view place(file);
    if (std::size_t slash = place.rfind('/'); slash != std::string_view::npos) place.remove_prefix(slash + 1);
    const std::string text = std::string(what) + " (" + std::string(place) + ":" + std::to_string(line) + ")";
    if (kStops) {
        Log::error("wiring", text + "; checking builds stop here");
        std::abort();
    }
    // Each place is reported once a run, like the log's level a process matter, not game state.
    static std::mutex guard;
    static std::set<std::pair<const char*, int>> reported;
    std::lock_guard<std::mutex> lock(guard);
    if (reported.emplace(file, line).second) Log::error("wiring", text);
    return false;
}

}  // namespace hf
