#pragma once
// LogThrottle: one log line per key (a peer, a client) per interval, with a count of what was
// held back. Whoever floods a boundary with refusals gets a few lines a second in the log, not
// one per refusal. Time is passed in (seconds on any steady clock), so the caller owns the clock.

#include <cstddef>
#include <map>
#include <string>

namespace hf {

class LogThrottle {
public:
    // `intervalSeconds` between two lines of one key; at most `maxKeys` keys are remembered (the
    // quietest is forgotten first, so a stream of new keys cannot grow the table).
    explicit LogThrottle(double intervalSeconds = 1.0, std::size_t maxKeys = 64);

    // Whether an event of `key` at `now` may be logged now; `heldBack` (optional) receives how
    // many of its events were held back since its last line (counted into that line's text).
    bool allow(const std::string& key, double now, int* heldBack = nullptr);
    // Calls `report(key, count)` for each key whose held-back events have waited an interval
    // since its last line, so a burst's tail reaches the log too; forgets keys quiet for long.
    template <typename Report>
    void flush(double now, Report report) {
        for (auto it = keys_.begin(); it != keys_.end();) {
            Entry& e = it->second;
            if (e.heldBack > 0 && now - e.lastLine >= interval_) {
                report(it->first, e.heldBack);
                e.heldBack = 0;
                e.lastLine = now;
            }
            if (e.heldBack == 0 && now - e.lastLine >= kForgetIntervals * interval_)
                it = keys_.erase(it);
            else
                ++it;
        }
    }
    std::size_t keyCount() const { return keys_.size(); }

private:
    static constexpr double kForgetIntervals = 10;
    struct Entry {
        double lastLine = 0;
        int heldBack = 0;
    };
    double interval_;
    std::size_t maxKeys_;
    std::map<std::string, Entry> keys_;
};

}  // namespace hf
