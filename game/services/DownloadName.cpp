#include "game/services/DownloadName.h"

namespace game {

std::optional<std::string> DownloadName::baseName(const std::string& url) {
    std::string tail = url.substr(0, url.find_first_of("?#"));
    std::size_t slash = tail.find_last_of('/');
    if (slash != std::string::npos) tail = tail.substr(slash + 1);
    if (tail.empty() || tail.size() > 200 || tail.front() == '.') return std::nullopt;
    for (unsigned char c : tail)
        if (c < ' ' || c == 0x7f || c == '\\' || c == ':') return std::nullopt;
    if (tail == "BasketBallDataSave.xml" || tail == "settings.json") return std::nullopt;
    return tail;
}

std::optional<std::string> DownloadName::localPath(const std::string& dataPath, const std::string& url) {
    auto name = baseName(url);
    if (!name) return std::nullopt;
    return dataPath + "/" + *name;
}

}  // namespace game
