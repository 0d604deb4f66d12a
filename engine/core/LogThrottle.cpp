/*
 * Decides per key whether a line may be logged, counting refusals until the next permitted line
 * reports and resets them.
 */
#include "engine/core/LogThrottle.h"

#include <algorithm>

namespace hf {

LogThrottle::LogThrottle(double intervalSeconds, std::size_t maxKeys)
    : interval_(intervalSeconds), maxKeys_(std::max<std::size_t>(1, maxKeys)) {}

bool LogThrottle::allow(const std::string& key, double now, int* heldBack) {
    auto it = keys_.find(key);
    if (it == keys_.end()) {
        if (keys_.size() >= maxKeys_) {
            // A full table drops the key with the oldest line, along with its held-back count.
            auto quietest = std::min_element(keys_.begin(), keys_.end(), [](const auto& a, const auto& b) {
                return a.second.lastLine < b.second.lastLine;
            });
            keys_.erase(quietest);
        }
        keys_.emplace(key, Entry{now, 0});
        if (heldBack) *heldBack = 0;
        return true;
    }
    Entry& e = it->second;
    // With interval 1 and events at 0, 0.3, 0.6 and 1.2, the last is allowed and reports 2.
    if (now - e.lastLine < interval_) {
        if (e.heldBack < 0x7fffffff) ++e.heldBack;
        return false;
    }
    if (heldBack) *heldBack = e.heldBack;
    e.heldBack = 0;
    e.lastLine = now;
    return true;
}

}  // namespace hf
