/*
 * Turns a picture's address into a file name that can be joined to the data folder. The address is
 * cut down to its tail, and the tail is then accepted or refused whole by isDownloadName; nothing
 * is escaped or repaired. DownloadLedger puts stored names through the same test.
 */
#include "game/services/DownloadName.h"

#include <algorithm>
#include <cctype>

namespace game {

namespace {

constexpr std::size_t kMaxNameBytes = 200;
constexpr const char* kPictureEndings[] = {".png", ".jpg", ".jpeg", ".webp"};

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               // Taking the bytes as unsigned char matters: tolower is undefined for negative
               // values other than EOF.
               return std::tolower(x) == std::tolower(y);
           });
}

bool endsWithIgnoringCase(const std::string& name, const std::string& ending) {
    return name.size() > ending.size() && sameIgnoringCase(name.substr(name.size() - ending.size()), ending);
}

}  // namespace

bool DownloadName::isDownloadName(const std::string& name) {
    if (name.empty() || name.size() > kMaxNameBytes || name.front() == '.') return false;
    // Refusing control characters also keeps out the line break that DownloadLedger uses between
    // names.
    for (unsigned char c : name)
        if (c < ' ' || c == 0x7f || c == '/' || c == '\\' || c == ':') return false;
    if (std::none_of(std::begin(kPictureEndings), std::end(kPictureEndings),
                     [&](const char* e) { return endsWithIgnoringCase(name, e); }))
        return false;
    return std::none_of(std::begin(kReservedNames), std::end(kReservedNames),
                        [&](const char* r) { return sameIgnoringCase(name, r); });
}

std::optional<std::string> DownloadName::baseName(const std::string& url) {
    // The query and fragment go first because they may hold slashes themselves:
    // "/a/b.png?x=/c.jpg" must give b.png, not c.jpg.
    std::string tail = url.substr(0, url.find_first_of("?#"));
    std::size_t slash = tail.find_last_of('/');
    if (slash != std::string::npos) tail = tail.substr(slash + 1);
    if (!isDownloadName(tail)) return std::nullopt;
    return tail;
}

std::optional<std::string> DownloadName::localPath(const std::string& dataPath, const std::string& url) {
    auto name = baseName(url);
    if (!name) return std::nullopt;
    return dataPath + "/" + *name;
}

}  // namespace game
