/*
 * Keeps best scores, progress counts and reached achievements in three containers and mirrors them
 * to a JSON file. The constructor loads the file; after that, each report that changes something
 * rewrites it whole, and reports that change nothing cause no write. Loading is all or nothing:
 * one malformed entry empties all three containers.
 */
#include "host/HostRecord.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/platform/Files.h"

namespace host {

namespace {

// Progress achievements: the count that reaches them. Every other achievement is reached when
// its message is sent.
struct ProgressGoal {
    int number;
    long long goal;
};
constexpr ProgressGoal kProgressGoals[] = {{7, 10000}, {11, 1000}};

// 0 means the achievement has no count to reach, which reportAchievement takes as reached at once.
long long goalOf(int number) {
    for (const ProgressGoal& g : kProgressGoals)
        if (g.number == number) return g.goal;
    return 0;
}

}  // namespace

HostRecord::HostRecord(std::filesystem::path file) : file_(std::move(file)) {
    if (!file_.empty()) load();
}

bool HostRecord::reportScore(int board, long long value) {
    auto it = best_.find(board);
    // An equal value is no new best and causes no write. The first report of a board is stored
    // whatever its value.
    if (it != best_.end() && it->second >= value) return false;
    best_[board] = value;
    save();
    return true;
}

bool HostRecord::reportAchievement(int number, long long count) {
    bool changed = false;
    const long long goal = goalOf(number);
    if (goal > 0) {
        auto it = progress_.find(number);
        // Counts only grow: after 500, a late report of 300 leaves 500 in place.
        if (it == progress_.end() || it->second < count) {
            progress_[number] = count;
            changed = true;
        }
        // The insert stands left of || so that it runs even when changed is already true. For
        // number 7, a count of 9999 stores progress only, and 10000 also marks it reached.
        if (count >= goal) changed = reached_.insert(number).second || changed;
    } else {
        // The count is ignored here; a repeated message finds the number already in the set and
        // changes nothing.
        changed = reached_.insert(number).second;
    }
    if (changed) save();
    return changed;
}

long long HostRecord::best(int board) const {
    auto it = best_.find(board);
    return it == best_.end() ? -1 : it->second;
}

long long HostRecord::progress(int achievement) const {
    auto it = progress_.find(achievement);
    return it == progress_.end() ? 0 : it->second;
}

std::string HostRecord::summary() const {
    std::string out = "boards";
    for (const auto& [board, value] : best_) out += " " + std::to_string(board) + "=" + std::to_string(value);
    out += "; achievements reached";
    for (int a : reached_) out += " " + std::to_string(a);
    return out;
}

void HostRecord::load() {
    if (!hf::Files::exists(file_)) return;
    std::optional<std::string> text = hf::Files::readText(file_);
    // Parsing without exceptions gives a discarded value on bad JSON, and an unreadable file gives
    // null. Neither is an object, so both end in the damaged branch below.
    nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    auto numbers = [](const nlohmann::json& obj, std::map<int, long long>& out) {
        // Null stands for a missing key and is accepted, leaving that map empty; any other
        // non-object is damage.
        if (!obj.is_object()) return obj.is_null();
        for (const auto& [key, value] : obj.items()) {
            std::optional<int> number = hf::NumberText::parseInt(key);
            if (!number || !value.is_number_integer()) return false;
            out[*number] = value.get<long long>();
        }
        return true;
    };
    bool ok = j.is_object() && numbers(j.value("best", nlohmann::json()), best_) &&
              numbers(j.value("progress", nlohmann::json()), progress_);
    if (ok && j.contains("reached")) {
        ok = j["reached"].is_array();
        for (const auto& a : ok ? j["reached"] : nlohmann::json::array()) {
            if (!a.is_number_integer()) {
                ok = false;
                break;
            }
            reached_.insert(a.get<int>());
        }
    }
    if (ok) return;
    // Entries read before the fault was found are dropped too, so no half-loaded record remains.
    best_.clear();
    progress_.clear();
    reached_.clear();
    std::filesystem::path aside = file_;
    aside += ".damaged";
    hf::Log::warn("host", "record file " + file_.string() + " is damaged; kept as " + aside.string() +
                              ", starting an empty record");
    // This is a copy, so the damaged file also stays under its own name until the next save
    // replaces it.
    hf::Files::copy(file_, aside);
}

void HostRecord::save() const {
    if (file_.empty()) return;
    nlohmann::json j = {{"best", nlohmann::json::object()},
                        {"progress", nlohmann::json::object()},
                        {"reached", nlohmann::json::array()}};
    // JSON object keys are strings, so the numbers are written as text and load turns them back
    // with parseInt.
    for (const auto& [board, value] : best_) j["best"][std::to_string(board)] = value;
    for (const auto& [a, count] : progress_) j["progress"][std::to_string(a)] = count;
    for (int a : reached_) j["reached"].push_back(a);
    // A failed write is only logged; the values stay in memory and the next change tries again.
    if (!hf::Files::writeAtomic(file_, j.dump(2) + "\n"))
        hf::Log::warn("host", "cannot write the record file " + file_.string());
}

}  // namespace host
