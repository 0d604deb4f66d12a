#include "engine/assets/Resources.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace hf {

std::optional<std::filesystem::path> Resources::find(std::string_view path,
                                                     const std::vector<std::string>& endings) const {
    // Resource names are relative and never climb out of the asset folder.
    if (path.empty() || path.front() == '/' || path.find("..") != std::string_view::npos) return std::nullopt;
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
    return find(path, {".wav", ".ogg"});
}

}  // namespace hf
