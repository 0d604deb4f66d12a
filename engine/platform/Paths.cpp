/*
 * Settles the data and cache folders at construction: picks a default for an empty argument,
 * strips a trailing separator, then creates the folder. A folder that cannot be created is logged
 * rather than thrown.
 */
#include "engine/platform/Paths.h"

#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace hf {

namespace {
std::filesystem::path defaultDataDir() {
    if (char* pref = SDL_GetPrefPath("hoopflick", "hoopflick")) {
        // Copied into the path before SDL's string is freed.
        std::filesystem::path p = pref;
        SDL_free(pref);
        return p;
    }
    return std::filesystem::temp_directory_path() / "hoopflick-data";
}

void ensureDir(const std::filesystem::path& p) {
    std::error_code ec;
    std::filesystem::create_directories(p, ec);
    if (ec) Log::error("paths", "cannot create folder " + p.string() + ": " + ec.message());
}
}  // namespace

Paths::Paths(std::filesystem::path dataDir, std::filesystem::path cacheDir)
    : data_(dataDir.empty() ? defaultDataDir() : std::move(dataDir)),
      cache_(cacheDir.empty() ? std::filesystem::temp_directory_path() / ("hoopflick-cache-" + std::to_string(getuid()))
                              : std::move(cacheDir)) {
    // Strip a trailing separator so that dataPath() + "/Name" has exactly one.
    if (data_.has_filename() == false && data_.has_parent_path()) data_ = data_.parent_path();
    // A path ending in a separator has no filename: "/tmp/x/" becomes "/tmp/x", while "/" is its
    // own parent and stays.
    if (cache_.has_filename() == false && cache_.has_parent_path()) cache_ = cache_.parent_path();
    ensureDir(data_);
    ensureDir(cache_);
}

}  // namespace hf
