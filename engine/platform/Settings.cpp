#include "engine/platform/Settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace hf {

Settings::Settings(std::filesystem::path file) : file_(std::move(file)) {
    load();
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
        readOnly_ = true;
        return;
    }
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

void Settings::save() const {
    if (file_.empty() || readOnly_) return;
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, v] : values_) {
        if (std::holds_alternative<int>(v))
            doc[key] = std::get<int>(v);
        else
            doc[key] = std::get<std::string>(v);
    }
    // Bytes that are not UTF-8 are written as U+FFFD, so the file always reads back.
    Files::writeAtomic(file_, doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

int Settings::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<int>(it->second)) return fallback;
    return std::get<int>(it->second);
}

std::string Settings::getString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return fallback;
    return std::get<std::string>(it->second);
}

void Settings::setInt(const std::string& key, int value) {
    values_[key] = value;
    save();
}

void Settings::setString(const std::string& key, const std::string& value) {
    values_[key] = value;
    save();
}

void Settings::deleteKey(const std::string& key) {
    if (values_.erase(key)) save();
}

}  // namespace hf
