#include "engine/platform/Settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace hf {

Settings::Settings(std::filesystem::path file) : file_(std::move(file)) {
    load();
}

void Settings::load() {
    if (file_.empty() || !Files::exists(file_)) return;
    auto text = Files::readText(file_);
    nlohmann::json doc =
        text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json(nlohmann::json::value_t::discarded);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::warn("settings", "damaged settings file " + file_.string() + "; kept as .damaged, starting empty");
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
    if (file_.empty()) return;
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, v] : values_) {
        if (std::holds_alternative<int>(v))
            doc[key] = std::get<int>(v);
        else
            doc[key] = std::get<std::string>(v);
    }
    Files::writeAtomic(file_, doc.dump(2) + "\n");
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
