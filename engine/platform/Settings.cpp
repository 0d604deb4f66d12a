/*
 * Keeps integers and texts in a sorted map and mirrors them to one JSON file. The constructor
 * reads the file and adds up bytes_, the size save() would write; set() and deleteKey() then
 * adjust that sum entry by entry, so the size limit is tested without dumping the whole store. A
 * change goes through changed(), which saves at once or, while held_, only marks dirty_ for
 * flush() to pick up. Since entryBytes() predicts what save() produces, the dump's indent, its
 * error handler and the two size constants must change together.
 */
#include "engine/platform/Settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace hf {

namespace {

// The file is the store's object dumped with an indent of 2 and a final line feed: "{\n", then
// per entry two spaces, the key, ": ", the value and ",\n" (the last without its comma), then
// "}\n"; an empty store is "{}\n". Either way: 3 bytes plus the entries' own.
constexpr std::size_t kEmptyBytes = 3;
// One entry "a": 5 takes 6 + 3 + 1 = 10 bytes, so a file holding it alone is 3 + 10 = 13.
constexpr std::size_t kEntryFrame = 6;

// Measures the value as dumped, quotes and escapes included. The handler is the one save() uses:
// another could throw on bytes that are not UTF-8 or give a different length.
std::size_t jsonBytes(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).size();
}

}  // namespace

Settings::Settings(std::filesystem::path file) : file_(std::move(file)) {
    load();
    // load() fills values_ without going through set(), so the sum is taken here, after it.
    bytes_ = kEmptyBytes;
    for (const auto& [key, v] : values_) bytes_ += entryBytes(key, v);
}

Settings::~Settings() {
    flush();
}

std::size_t Settings::entryBytes(const std::string& key, const Value& value) {
    const std::size_t v = std::holds_alternative<int>(value) ? std::to_string(std::get<int>(value)).size()
                                                             : jsonBytes(std::get<std::string>(value));
    return kEntryFrame + jsonBytes(key) + v;
}

void Settings::load() {
    if (file_.empty()) return;
    Files::removeStaleTemporaries(file_);
    Files::ReadResult read = Files::read(file_, kMaxFileBytes);
    if (read.status == Files::ReadStatus::Missing) return;
    if (read.status == Files::ReadStatus::NotRegular || read.status == Files::ReadStatus::Unreadable) {
        // It may still hold the player's settings: kept as it is, and nothing is written over it.
        Log::error("settings", "cannot read " + file_.string() + " (" + read.reason +
                                   "); starting empty and leaving the file untouched");
        // save() returns early on this flag, so later changes live in memory only.
        readOnly_ = true;
        return;
    }
    // Exceptions are off: bad JSON comes back as a discarded value, which is also what a refused
    // read is turned into, so both take the path below.
    nlohmann::json doc = read.ok() ? nlohmann::json::parse(read.bytes, nullptr, false)
                                   : nlohmann::json(nlohmann::json::value_t::discarded);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::warn("settings", "damaged settings file " + file_.string() +
                                  (read.ok() ? std::string() : " (" + read.reason + ")") +
                                  "; kept as .damaged, starting empty");
        Files::copy(file_, file_.string() + ".damaged");
        return;
    }
    for (auto& [key, v] : doc.items()) {
        if (v.is_number_integer()) {
            auto n = v.get<long long>();
            // 2147483648 fits long long but not int; it falls through to the warning, and the next
            // save() leaves it out of the file.
            if (n >= INT32_MIN && n <= INT32_MAX) {
                values_[key] = static_cast<int>(n);
                continue;
            }
        } else if (v.is_string()) {
            values_[key] = v.get<std::string>();
            continue;
        }
        Log::warn("settings", "skipped setting '" + key + "': not an integer or text");
    }
}

void Settings::save() {
    dirty_ = false;
    if (file_.empty() || readOnly_) return;
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, v] : values_) {
        if (std::holds_alternative<int>(v))
            doc[key] = std::get<int>(v);
        else
            doc[key] = std::get<std::string>(v);
    }
    // Bytes that are not UTF-8 are written as U+FFFD, so the file always reads back.
    std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (text.size() > kMaxFileBytes) {
        // Only a file read in larger than this store would write it gets here.
        Log::error("settings", "not writing " + file_.string() + ": " + std::to_string(text.size()) +
                                   " bytes, more than " + std::to_string(kMaxFileBytes) +
                                   "; the file keeps its contents");
        return;
    }
    if (Files::writeAtomic(file_, text)) ++writes_;
}

void Settings::changed() {
    if (held_)
        dirty_ = true;
    else
        save();
}

void Settings::holdWrites(bool held) {
    held_ = held;
    if (!held_) flush();
}

void Settings::flush() {
    if (dirty_) save();
}

bool Settings::set(const std::string& key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return true;  // nothing to write
    const std::size_t old = it == values_.end() ? 0 : entryBytes(key, it->second);
    const std::size_t now = entryBytes(key, value);
    // Only growth is tested, so a store loaded above the limit can still shrink. With bytes_ at
    // 1048570, turning a 10-byte entry into a 17-byte one gives 1048577, one past the limit, and
    // is refused.
    if (now > old && bytes_ - old + now > kMaxFileBytes) {
        Log::error("settings", "refused to store '" + key.substr(0, 64) + "' (" + std::to_string(now) +
                                   " bytes): the settings file would pass " + std::to_string(kMaxFileBytes) +
                                   " bytes; it keeps what it held");
        return false;
    }
    bytes_ = bytes_ - old + now;
    values_[key] = std::move(value);
    changed();
    return true;
}

std::vector<std::string> Settings::keysWithPrefix(const std::string& prefix) const {
    std::vector<std::string> keys;
    // Keys sharing a prefix are neighbours in the sorted map, so the scan starts at the first and
    // stops at the first mismatch; an empty prefix yields them all.
    for (auto it = values_.lower_bound(prefix); it != values_.end() && it->first.compare(0, prefix.size(), prefix) == 0;
         ++it)
        keys.push_back(it->first);
    return keys;
}

int Settings::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    // A key held as text is not converted: it gives the fallback, as a missing key does.
    if (it == values_.end() || !std::holds_alternative<int>(it->second)) return fallback;
    return std::get<int>(it->second);
}

std::string Settings::getString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return fallback;
    return std::get<std::string>(it->second);
}

bool Settings::setInt(const std::string& key, int value) {
    return set(key, value);
}

bool Settings::setString(const std::string& key, const std::string& value) {
    return set(key, value);
}

void Settings::deleteKey(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    // Subtracted before erase(), which destroys the value being measured.
    bytes_ -= entryBytes(key, it->second);
    values_.erase(it);
    changed();
}

}  // namespace hf
