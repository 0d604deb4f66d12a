#pragma once
// Files: whole-file reads and crash-safe writes. A write goes to a temporary file in the same
// folder, is flushed to disk, then renamed over the target: the file is always either the old
// or the new version, never a torn one. Every save of the game goes through writeAtomic().

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hf {

class Files {
public:
    static bool exists(const std::filesystem::path& path);
    static std::optional<std::string> readText(const std::filesystem::path& path);
    static std::optional<std::vector<std::uint8_t>> readBytes(const std::filesystem::path& path);
    // Returns false (and logs) when any step fails; the old file is then untouched.
    static bool writeAtomic(const std::filesystem::path& path, std::string_view contents);
    static bool writeAtomic(const std::filesystem::path& path, const std::vector<std::uint8_t>& contents);
    static bool copy(const std::filesystem::path& from, const std::filesystem::path& to);
    static bool remove(const std::filesystem::path& path);
};

}  // namespace hf
