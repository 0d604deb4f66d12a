#include "engine/platform/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>

#include "engine/core/Log.h"
#include "engine/platform/BrowserStore.h"

namespace hf {

bool Files::exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::string> Files::readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return s;
}

std::optional<std::vector<std::uint8_t>> Files::readBytes(const std::filesystem::path& path) {
    auto text = readText(path);
    if (!text) return std::nullopt;
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

bool Files::writeAtomic(const std::filesystem::path& path, std::string_view contents) {
    std::filesystem::path dir = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    std::random_device rd;
    std::string tmpName(1, '.');  // built step by step: GCC 12 warns falsely on "." + string
    tmpName += path.filename().string();
    tmpName += ".tmp";
    tmpName += std::to_string(rd() % 1000000);
    std::filesystem::path tmp = dir / tmpName;

    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::error("files", "cannot write " + path.string() + ": " + std::strerror(errno));
        return false;
    }
    const char* p = contents.data();
    std::size_t left = contents.size();
    bool ok = true;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    int err = errno;
    if (::close(fd) != 0) ok = false;
    if (!ok) {
        Log::error("files", "cannot write " + path.string() + ": " + std::strerror(err));
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        Log::error("files", "cannot replace " + path.string() + ": " + std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    BrowserStore::flush();
    return true;
}

bool Files::writeAtomic(const std::filesystem::path& path, const std::vector<std::uint8_t>& contents) {
    return writeAtomic(path, std::string_view(reinterpret_cast<const char*>(contents.data()), contents.size()));
}

bool Files::copy(const std::filesystem::path& from, const std::filesystem::path& to) {
    auto bytes = readText(from);
    return bytes && writeAtomic(to, *bytes);
}

bool Files::remove(const std::filesystem::path& path) {
    std::error_code ec;
    bool removed = std::filesystem::remove(path, ec);
    if (removed) BrowserStore::flush();
    return removed;
}

}  // namespace hf
