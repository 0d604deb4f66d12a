/*
 * Reads files under a size cap and replaces them whole, so a reader finds either the old contents
 * or the new. A write resolves links, fills a temporary beside the target and renames it over the
 * target. A crash in between can leave that temporary behind, and the cleaning methods recognise
 * it by its name alone or by name and age. The naming helper, the writer and the cleaners
 * therefore have to agree on one name pattern.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <random>

#include "engine/core/Log.h"
#include "engine/platform/BrowserStore.h"

namespace hf {

namespace {

constexpr const char* kTempMark = ".tmp";

// For "save.json" this gives ".save.json.tmp", to which writeAtomic() adds digits. A temporary is
// thus tied to one target.
std::string temporaryPrefix(const std::filesystem::path& target) {
    std::string name(1, '.');  // built step by step: GCC 12 warns falsely on "." + string
    name += target.filename().string();
    name += kTempMark;
    return name;
}

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

}  // namespace

bool Files::exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// The checks use fstat on the open descriptor, not the path, so the file examined is the file read
// even if the path is replaced meanwhile. Bytes are handed over only with status Ok.
Files::ReadResult Files::read(const std::filesystem::path& path, std::size_t maxBytes) {
    ReadResult r;
    // O_NONBLOCK: opening a FIFO with no writer returns at once instead of waiting for one.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Missing is kept apart from other failures because readText() stays silent about it.
        r.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable;
        r.reason = std::strerror(errno);
        return r;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        r.status = ReadStatus::Unreadable;
        r.reason = std::strerror(errno);
        ::close(fd);
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.status = ReadStatus::NotRegular;
        r.reason = std::string("it is ") + kindOf(st.st_mode);
        ::close(fd);
        return r;
    }
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        r.status = ReadStatus::TooLarge;
        r.reason = "it holds " + std::to_string(st.st_size) + " bytes, more than " + std::to_string(maxBytes);
        ::close(fd);
        return r;
    }
    // Back to blocking reads for a regular file; read at most one byte past the cap so a file that
    // grows while it is read is still refused.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            // A signal interrupted the read before any data came; trying again loses nothing.
            if (errno == EINTR) continue;
            r.status = ReadStatus::Unreadable;
            r.reason = std::strerror(errno);
            ::close(fd);
            return r;
        }
        if (n == 0) break;
        // Tested before appending, so the result never exceeds the cap. This also catches files
        // whose reported size is smaller than what they deliver.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            r.status = ReadStatus::TooLarge;
            r.reason = "it holds more than " + std::to_string(maxBytes) + " bytes";
            ::close(fd);
            return r;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    r.status = ReadStatus::Ok;
    r.bytes = std::move(bytes);
    return r;
}

std::optional<std::string> Files::readText(const std::filesystem::path& path, std::size_t maxBytes) {
    ReadResult r = read(path, maxBytes);
    if (r.ok()) return std::move(r.bytes);
    // Callers get the same empty result for a missing and a refused file; only the log differs.
    // Use read() where the difference matters.
    if (r.status != ReadStatus::Missing) Log::warn("files", "refused to read " + path.string() + ": " + r.reason);
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> Files::readBytes(const std::filesystem::path& path, std::size_t maxBytes) {
    auto text = readText(path, maxBytes);
    if (!text) return std::nullopt;
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

std::filesystem::path Files::writeTarget(const std::filesystem::path& path) {
    // The link stays; its target (made when missing) is what gets replaced. Chains are followed,
    // a loop of links is left as it is (the write then fails).
    std::filesystem::path at = path;
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(at, ec))) return at;
        std::filesystem::path next = std::filesystem::read_symlink(at, ec);
        if (ec) return at;
        // A relative link counts from the folder holding it, not the current directory: "a/cfg"
        // pointing to "../b/cfg" continues at "a/../b/cfg".
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    return path;
}

bool Files::writeAtomic(const std::filesystem::path& requested, std::string_view contents, Durability durability) {
    const std::filesystem::path path = writeTarget(requested);
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        Log::error("files", "not replacing " + requested.string() + ": " + std::string("it is ") + kindOf(st.st_mode));
        return false;
    }
    // The temporary goes in the target's own folder because rename cannot cross file systems. A
    // bare file name has no parent, so "." stands in.
    std::filesystem::path dir = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    std::random_device rd;
    // The random number, below 1000000, makes it unlikely that two writers of one target share a
    // temporary. It must stay all digits for the cleaners to match it.
    std::filesystem::path tmp = dir / (temporaryPrefix(path) + std::to_string(rd() % 1000000));

    // Only the owner can read the temporary while it fills. A target that did not exist before
    // keeps this 0600 mode.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::error("files", "cannot write " + requested.string() + ": " + std::strerror(errno));
        return false;
    }
    const char* p = contents.data();
    std::size_t left = contents.size();
    bool ok = true;
    int err = 0;
    // write() may take fewer bytes than offered, so the pointer and the remainder advance by what
    // was accepted.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            err = errno;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    const bool synced = durability == Durability::Synced;
    // The data must reach the disk before the rename; otherwise a crash could leave the new name
    // on incomplete contents.
    if (ok && synced && ::fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    // Some file systems report a failed write only at close. An earlier error is kept, as it is
    // the real cause.
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        Log::error("files", "cannot write " + requested.string() + ": " + std::strerror(err));
        ::unlink(tmp.c_str());
        return false;
    }
    // A replaced file keeps the permissions it had.
    if (::stat(path.c_str(), &st) == 0) ::chmod(tmp.c_str(), st.st_mode & 07777);
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        Log::error("files", "cannot replace " + requested.string() + ": " + std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    if (!synced) return true;
    // Make the rename itself durable.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failure here is not reported: the new contents are already in place under the target's name.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    BrowserStore::flush();
    return true;
}

bool Files::writeAtomic(const std::filesystem::path& path, const std::vector<std::uint8_t>& contents,
                        Durability durability) {
    return writeAtomic(path, std::string_view(reinterpret_cast<const char*>(contents.data()), contents.size()),
                       durability);
}

bool Files::copy(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Streamed, so a copy of a file past any read cap still keeps all of it.
    std::error_code ec;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) Log::warn("files", "cannot copy " + from.string() + " to " + to.string() + ": " + ec.message());
    return !ec;
}

bool Files::remove(const std::filesystem::path& path) {
    std::error_code ec;
    // False covers both a failure and a path that was not there.
    bool removed = std::filesystem::remove(path, ec);
    if (removed) BrowserStore::flush();
    return removed;
}

// There is no age test, so do not call this while a write to the same target is running: its
// temporary would vanish and the rename would fail.
int Files::removeStaleTemporaries(const std::filesystem::path& requested) {
    const std::filesystem::path path = writeTarget(requested);
    const std::filesystem::path dir = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    const std::string prefix = temporaryPrefix(path);
    int removed = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Something must follow the prefix, and the next test wants digits only:
        // ".save.json.tmp12" goes, while ".save.json.tmp" and ".save.json.tmp1a" stay.
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        if (name.find_first_not_of("0123456789", prefix.size()) != std::string::npos) continue;
        std::error_code rec;
        if (std::filesystem::remove(it->path(), rec)) ++removed;
    }
    if (removed > 0)
        Log::info("files", "removed " + std::to_string(removed) + " unfinished temporary file(s) of " + path.string());
    return removed;
}

bool Files::isTemporaryName(const std::string& name) {
    // "." + the target's name + ".tmp" + digits, as temporaryPrefix() and writeAtomic() make it.
    const std::size_t mark = name.rfind(kTempMark);
    // The last mark counts, so ".a.tmp.tmp7" is still a temporary of "a.tmp". A mark before index
    // 2 leaves no room for a target name, which rules out ".tmp5".
    if (name.size() < 2 || name.front() != '.' || mark == std::string::npos || mark < 2) return false;
    const std::size_t digits = mark + std::strlen(kTempMark);
    return digits < name.size() && name.find_first_not_of("0123456789", digits) == std::string::npos;
}

int Files::removeStaleTemporariesIn(const std::filesystem::path& dir, double minAgeSeconds) {
    int removed = 0;
    const auto now = std::filesystem::file_time_type::clock::now();
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!isTemporaryName(it->path().filename().string())) continue;
        std::error_code rec;
        // is_regular_file follows links, so links need their own test to be left alone.
        if (!it->is_regular_file(rec) || it->is_symlink(rec)) continue;
        const auto written = std::filesystem::last_write_time(it->path(), rec);
        // The age limit spares writes still in progress: with a minimum of 60, a temporary written
        // 12 seconds ago stays. One whose time cannot be read stays too.
        if (rec || std::chrono::duration<double>(now - written).count() < minAgeSeconds) continue;
        if (std::filesystem::remove(it->path(), rec)) ++removed;
    }
    if (removed > 0) {
        Log::info("files", "removed " + std::to_string(removed) + " unfinished temporary file(s) in " + dir.string());
        BrowserStore::flush();
    }
    return removed;
}

// An empty result means the output may go ahead; a string is the reason it may not. Only folders
// are created, never the file, and for a link it is the folder of its target.
std::optional<std::string> Files::prepareOutput(const std::filesystem::path& requested) {
    const std::filesystem::path path = writeTarget(requested);
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISREG(st.st_mode)) return std::nullopt;
        return "'" + requested.string() + "' is " + kindOf(st.st_mode) + "; it is not replaced";
    }
    const std::filesystem::path dir = path.parent_path();
    // A bare file name lands in the current directory, so there is nothing to create.
    if (dir.empty()) return std::nullopt;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir, ec))
        return "cannot create the folder '" + dir.string() + "' for '" + requested.string() + "'";
    return std::nullopt;
}

}  // namespace hf
