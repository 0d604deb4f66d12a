/*
 * Turns resource names without endings into files under root_, and keeps a queue of pictures to
 * load ahead. The text, image, audio and size lookups go through find(), so its path check covers
 * them; prefetchPictures() lists a folder itself and repeats that check. The names it queues carry
 * no ending, as findImage() expects.
 */
#include "engine/assets/Resources.h"

#include <algorithm>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace hf {

std::optional<std::filesystem::path> Resources::find(std::string_view path,
                                                     const std::vector<std::string>& endings) const {
    // Resource names are relative and never climb out of the asset folder.
    if (path.empty() || path.front() == '/' || path.find("..") != std::string_view::npos) return std::nullopt;
    // The first ending that exists wins: with both a .png and a .jpg of one name, findImage()
    // gives the .png.
    for (const std::string& e : endings) {
        std::filesystem::path p = root_ / (std::string(path) + e);
        if (Files::exists(p)) return p;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::loadText(std::string_view path) const {
    auto file = find(path, {".txt", ".json", ".xml", ""});
    if (!file) {
        Log::warn("resources", "no text resource '" + std::string(path) + "'");
        return std::nullopt;
    }
    return Files::readText(*file);
}

std::optional<std::filesystem::path> Resources::findImage(std::string_view path) const {
    return find(path, {".png", ".jpg", ".webp"});
}

std::optional<std::filesystem::path> Resources::findAudio(std::string_view path) const {
    return find(path, {".ogg", ".wav"});
}

void Resources::prefetchPictures(std::string_view folder) {
    while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
    if (folder.empty() || folder.front() == '/' || folder.find("..") != std::string_view::npos) return;
    std::error_code ec;
    std::vector<std::string> found;
    // With ec given, a folder that cannot be opened yields an empty range instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(root_ / std::string(folder), ec)) {
        const std::filesystem::path& p = entry.path();
        const std::string ext = p.extension().string();
        if (!entry.is_regular_file(ec) || (ext != ".png" && ext != ".jpg" && ext != ".webp")) continue;
        found.push_back(std::string(folder) + "/" + p.stem().string());
    }
    // Directory order is unspecified; sorting gives the same load order for the same files.
    std::sort(found.begin(), found.end());
    for (std::string& path : found) prefetch_.push_back(std::move(path));
}

bool Resources::nextPrefetch(std::string& path) {
    if (prefetch_.empty()) return false;
    path = std::move(prefetch_.front());
    prefetch_.pop_front();
    return true;
}

std::optional<std::pair<int, int>> Resources::imageSize(std::string_view path) const {
    auto file = find(path, {".png"});
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    // 24 bytes reach just far enough: 8 of signature, 4 of chunk length, the type IHDR, then 4
    // each of width and height.
    unsigned char h[24] = {};
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return std::nullopt;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (int i = 0; i < 8; ++i)
        if (h[i] != kSignature[i]) return std::nullopt;
    if (h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return std::nullopt;
    // PNG numbers are big-endian: 00 00 02 80 gives 2 * 256 + 128 = 640.
    auto be = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
    int w = be(16), hgt = be(20);
    // A set top bit turns the int negative, so oversized values are refused along with zero.
    if (w <= 0 || hgt <= 0) return std::nullopt;
    return std::make_pair(w, hgt);
}

}  // namespace hf
