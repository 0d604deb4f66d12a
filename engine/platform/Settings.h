#pragma once
// Settings: the key-value store of integers and texts (one JSON file in the data folder),
// written atomically. Outside a frame each change is written at once; inside one (the Engine
// holds writes from a frame's start to its end) the changes are written together once, at the
// frame's end. The file never grows past kMaxFileBytes: a change that would take it there is
// refused and logged, and the store and the file keep what they held. A damaged or oversized
// file is kept aside and the store starts empty; a file that exists but cannot be read is left
// untouched and never written over.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace hf {

class Settings {
public:
    // An empty path keeps the store in memory only (tests that need no file).
    explicit Settings(std::filesystem::path file = {});
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    static constexpr std::size_t kMaxFileBytes = 1u << 20;

    int getInt(const std::string& key, int fallback = 0) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    // False (logged, nothing changed) when the file would pass kMaxFileBytes.
    bool setInt(const std::string& key, int value);
    bool setString(const std::string& key, const std::string& value);
    void deleteKey(const std::string& key);
    // The keys that begin with `prefix`, in order.
    std::vector<std::string> keysWithPrefix(const std::string& prefix) const;

    // While held, changes wait for flush(); releasing writes what waits.
    void holdWrites(bool held);
    // Writes the file if a change waits for it.
    void flush();
    // The size of the file as the store would write it now, in bytes.
    std::size_t fileBytes() const { return bytes_; }
    // File writes this run (each one a whole file, flushed to disk).
    int writes() const { return writes_; }

    const std::filesystem::path& file() const { return file_; }

private:
    using Value = std::variant<int, std::string>;
    void load();
    bool set(const std::string& key, Value value);
    void changed();
    void save();
    static std::size_t entryBytes(const std::string& key, const Value& value);
    std::filesystem::path file_;
    std::map<std::string, Value> values_;
    std::size_t bytes_ = 0;  // what save() writes: kEmptyBytes + the entries' bytes
    bool readOnly_ = false;
    bool held_ = false;
    bool dirty_ = false;
    int writes_ = 0;
};

}  // namespace hf
