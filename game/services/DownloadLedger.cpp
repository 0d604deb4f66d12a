/*
 * Replaces one owner's recorded picture names, then deletes the files that dropped out of all the
 * lists. The order matters: the old list is read before it is overwritten, and the new one is
 * stored before the names of all owners are gathered, so that gathering already includes it.
 */
#include "game/services/DownloadLedger.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "game/services/DownloadName.h"

namespace game {

namespace {

// Names are kept one a line: a download's name never holds a line break.
std::vector<std::string> splitNames(const std::string& text) {
    std::vector<std::string> names;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        // A hand-edited settings file names nothing the game must keep: only download names count.
        std::string name = text.substr(at, end - at);
        if (DownloadName::isDownloadName(name)) names.push_back(std::move(name));
        at = end + 1;
    }
    return names;
}

}  // namespace

std::vector<std::string> DownloadLedger::listed(const hf::Settings& settings, const std::string& owner) {
    return splitNames(settings.getString(kKeyPrefix + owner));
}

int DownloadLedger::list(hf::Settings& settings, const std::string& dataPath, const std::string& owner,
                         const std::vector<std::string>& urls) {
    std::vector<std::string> names;
    for (const std::string& url : urls) {
        auto name = DownloadName::baseName(url);
        // Repeats and addresses without a usable name are passed over before the cap is tested, so
        // they take up none of its places.
        if (!name || std::find(names.begin(), names.end(), *name) != names.end()) continue;
        if (names.size() == kMaxNames) break;
        names.push_back(*name);
    }
    const std::vector<std::string> before = listed(settings, owner);
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "" : "\n") + n;
    // After a failed write the old record still names its files, so a later call can remove them.
    if (!settings.setString(kKeyPrefix + owner, text)) return 0;  // not recorded: nothing removed

    // The union over all owners protects shared pictures: if the wall and the promotions both list
    // a.png, it stays until both have dropped it.
    std::set<std::string> listedNow;
    for (const std::string& key : settings.keysWithPrefix(kKeyPrefix))
        for (std::string& n : splitNames(settings.getString(key))) listedNow.insert(std::move(n));
    int removed = 0;
    // The old names passed isDownloadName when read, so an edited record cannot point the removal
    // outside the data folder.
    for (const std::string& name : before)
        if (!listedNow.count(name) && hf::Files::remove(dataPath + "/" + name)) ++removed;
    if (removed > 0)
        hf::Log::info("services",
                      "removed " + std::to_string(removed) + " picture(s) no longer listed (" + owner + ")");
    return removed;
}

}  // namespace game
