#pragma once
// Files: whole-file reads and crash-safe writes. A write goes to a temporary file in the same
// folder, is flushed to disk, then renamed over the target: the file is always either the old
// or the new version, never a torn one. Every save of the game goes through writeAtomic().
// Reads take regular files only, opened so that a FIFO never blocks, up to a size cap.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hf {

class Files {
public:
    // Reads larger than this are refused unless the caller names its own cap.
    static constexpr std::size_t kDefaultReadCap = 16u << 20;

    enum class ReadStatus { Ok, Missing, NotRegular, TooLarge, Unreadable };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        std::string bytes;   // the whole file when Ok
        std::string reason;  // why not, for the log
        bool ok() const { return status == ReadStatus::Ok; }
    };

    static bool exists(const std::filesystem::path& path);
    // The whole of a regular file of at most maxBytes; never blocks on a FIFO or reads a device.
    static ReadResult read(const std::filesystem::path& path, std::size_t maxBytes = kDefaultReadCap);
    // As read(), logging a refusal (except a missing file) under "files".
    static std::optional<std::string> readText(const std::filesystem::path& path,
                                               std::size_t maxBytes = kDefaultReadCap);
    static std::optional<std::vector<std::uint8_t>> readBytes(const std::filesystem::path& path,
                                                              std::size_t maxBytes = kDefaultReadCap);
    // Synced: the new version is on the disk before the call returns (every save). Cached: it is
    // replaced just as atomically but reaches the disk when the system writes it back, for files
    // that can be fetched again (downloaded pictures): no wait for the disk in the frame.
    enum class Durability { Synced, Cached };
    // Returns false (and logs) when any step fails; the old file is then untouched. A symbolic
    // link is written through to its target; a directory, device or FIFO is never replaced.
    static bool writeAtomic(const std::filesystem::path& path, std::string_view contents,
                            Durability durability = Durability::Synced);
    static bool writeAtomic(const std::filesystem::path& path, const std::vector<std::uint8_t>& contents,
                            Durability durability = Durability::Synced);
    static bool copy(const std::filesystem::path& from, const std::filesystem::path& to);
    static bool remove(const std::filesystem::path& path);
    // Removes the temporary files that an interrupted writeAtomic(path) left beside it.
    static int removeStaleTemporaries(const std::filesystem::path& path);
    // Removes the temporary files of every interrupted writeAtomic() in `dir` (not below it)
    // that are at least `minAgeSeconds` old: 0 for a folder only this program writes, more for
    // one that other runs may be writing into at the same time.
    static int removeStaleTemporariesIn(const std::filesystem::path& dir, double minAgeSeconds = 0);
    // Whether `name` is the name of a writeAtomic() temporary.
    static bool isTemporaryName(const std::string& name);
    // Readies an output file named by the user: creates its missing folders and refuses a path
    // that is (or links to) a directory, device or FIFO. Empty when the path can be written.
    static std::optional<std::string> prepareOutput(const std::filesystem::path& path);

private:
    static std::filesystem::path writeTarget(const std::filesystem::path& path);
};

}  // namespace hf
