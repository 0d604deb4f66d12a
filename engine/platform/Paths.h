#pragma once
// Paths: the persistent data folder (save file, settings, downloaded pictures) and the temporary
// cache folder. Both exist once constructed.

#include <filesystem>

namespace hf {

class Paths {
public:
    // Empty arguments pick the defaults: the user's application data folder from SDL, and a
    // per-user folder under the system's temporary directory.
    Paths(std::filesystem::path dataDir = {}, std::filesystem::path cacheDir = {});
    const std::filesystem::path& dataDir() const { return data_; }
    const std::filesystem::path& cacheDir() const { return cache_; }
    // The data folder as text, as the game joins it with "/Name.ext".
    std::string dataPath() const { return data_.string(); }
    std::string cachePath() const { return cache_.string(); }

private:
    std::filesystem::path data_;
    std::filesystem::path cache_;
};

}  // namespace hf
