#pragma once
// Settings: the key-value store of integers and texts (one JSON file in the data folder),
// written atomically on every change. A damaged or oversized file is kept aside and the store
// starts empty; a file that exists but cannot be read is left untouched and never written over.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace hf {

class Settings {
public:
    // An empty path keeps the store in memory only (tests that need no file).
    explicit Settings(std::filesystem::path file = {});

    static constexpr std::size_t kMaxFileBytes = 1u << 20;

    int getInt(const std::string& key, int fallback = 0) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);
    void deleteKey(const std::string& key);

    const std::filesystem::path& file() const { return file_; }

private:
    void load();
    void save() const;
    std::filesystem::path file_;
    std::map<std::string, std::variant<int, std::string>> values_;
    bool readOnly_ = false;
};

}  // namespace hf
