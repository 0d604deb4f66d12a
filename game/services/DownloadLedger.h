#pragma once
// DownloadLedger: which downloaded pictures each service lists now (the more-games wall, the
// cross-promotion entries), kept in the settings under "services.downloads.<owner>". When a
// service's list changes, the files it listed before that no service lists now are removed from
// the data folder, so pictures a server stopped listing do not stay there for ever.

#include <string>
#include <vector>

namespace hf {
class Settings;
}

namespace game {

class DownloadLedger {
public:
    static constexpr const char* kKeyPrefix = "services.downloads.";
    // Names kept for one owner; a service lists fewer (the wall's and the promotions' caps).
    static constexpr std::size_t kMaxNames = 64;

    // Records the download names of `urls` (those that have one) as what `owner` lists now, and
    // removes from `dataPath` each file `owner` listed before that no owner lists now. Returns
    // how many files were removed.
    static int list(hf::Settings& settings, const std::string& dataPath, const std::string& owner,
                    const std::vector<std::string>& urls);
    // The names `owner` lists now.
    static std::vector<std::string> listed(const hf::Settings& settings, const std::string& owner);
};

}  // namespace game
