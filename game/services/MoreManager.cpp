/*
 * Prepares a wall of advertised games in a chain: NativeMoreSet stores a configuration,
 * connect_cdn fetches its description, handleDescription filters the games and starts downloads,
 * and package_install_check starts the decoding of each picture in turn. Callbacks join the steps,
 * each carrying the generation_ it began under, so an answer for an older configuration changes
 * nothing. Two counters, for the fixed pictures and for the games, decide when verification may
 * begin. Until finishVerification sets m_bDownloadDone, neither getIconlist nor isMoreViewOk
 * returns true.
 */
#include "game/services/MoreManager.h"

#include <numeric>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Http.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "game/host/HostText.h"
#include "game/services/CountryList.h"
#include "game/services/DownloadLedger.h"
#include "game/services/DownloadName.h"
#include "game/services/HttpManager.h"
#include "game/services/JSONParser.h"
#include "game/services/PictureFile.h"
#include "game/services/PictureQueue.h"

namespace game {

namespace {

// The position is the slot number in g_etcInfo, which getIconlist reads by fixed index, so
// reordering these names would swap pictures. Slot 0 names the column background;
// handleDescription substitutes BG_IMG_URL_ROW for the row layout.
constexpr const char* kEtcMembers[MoreManager::kEtcCount] = {"BG_IMG_URL_COL", "GOTIT_IMG_URL", "ICONBACK_IMG_URL",
                                                             "MORE_IMG_URL",   "START_IMG_URL", "X_IMG_URL"};

}  // namespace

MoreManager& MoreManager::Instance(hf::Scene& scene) {
    return scene.singleInstance<MoreManager>("MoreManager");
}

void MoreManager::awake() {
    if (!scene().instance<MoreManager>()) scene().recordInstance(this);
    gameObject().setPersistent(true);
}

std::string MoreManager::localPath(const std::string& url) const {
    return DownloadName::localPath(engine().paths().dataPath(), url).value_or("");
}

// Expects platform, picture type, country, own id, description address, layout and push flag,
// split by '|'. All are checked before any member changes, so a rejected message leaves the
// current configuration untouched. For example, AOS_PACKAGE, png, none, my.game, an address, 0 and
// 1 give _aos, ".png", an empty country, _row and m_bPushStart true.
void MoreManager::NativeMoreSet(const std::string& data) {
    std::vector<std::string> f = HostText::Split(data, '|');
    if (f.size() != 7) {
        hf::Log::info("more", "more set message without seven fields; ignored");
        return;
    }
    TOLV_OS os;
    if (f[0] == "AOS_PACKAGE")
        os = _aos;
    else if (f[0] == "iOS_APPID")
        os = _ios;
    else {
        hf::Log::info("more", "more set message with an unknown platform; ignored");
        return;
    }
    std::string format;
    if (f[1] == "webp")
        format = ".webp";
    else if (f[1] == "png")
        format = ".png";
    else {
        hf::Log::info("more", "more set message with an unknown picture type; ignored");
        return;
    }
    auto layout = HostText::ParseDecimal(f[5]);
    auto push = HostText::ParseDecimal(f[6]);
    if (JSONParser::blank(f[3]) || JSONParser::blank(f[4]) || !layout || !push) {
        hf::Log::info("more", "more set message with a blank id or address or a bad number; ignored");
        return;
    }
    m_bDownloadDone = false;
    m_bFirstIconCall = true;
    m_bPushStart = *push == 1;
    m_nViewRate = 10;
    m_nDownloadIconCnt = m_nDownloadEtcCnt = 0;
    m_IconinfoVector.clear();
    for (etcInfo& e : g_etcInfo) e = etcInfo{};
    verifying_ = false;
    m_cOs = os;
    m_cScreen = *layout == 0 ? _row : _col;
    m_strImgFormat = format;
    m_strInfo = f[3];
    m_strCountry = f[2] == "none" ? "" : f[2];
    connect_cdn(f[4]);
}

void MoreManager::NativeInstallPackage(const std::string& package) {
    if (JSONParser::blank(package)) return;
    m_strInstallList.push_back(package);
}

void MoreManager::connect_cdn(const std::string& url) {
    // Raising the number makes callbacks of earlier fetches, downloads and decodes return without
    // effect, since each compares its captured copy.
    int generation = ++generation_;
    hf::Ref<MoreManager> self(this);
    HttpManager::Instance(scene()).Fetch(url, *this, [self, generation](const hf::HttpResult& r) {
        MoreManager* m = self.get();
        if (!m || generation != m->generation_) return;
        if (!r.ok) {
            hf::Log::info("more", "wall description not fetched: " + r.error);
            return;
        }
        m->handleDescription(r.text());
    });
}

void MoreManager::handleDescription(const std::string& body) {
    auto root = JSONParser::Read(body);
    if (!root) return;
    if (!JSONParser::hasMembers(*root)) {
        hf::Log::debug("more", "json parse failed");
        return;
    }
    auto deny = JSONParser::text(*root, "DENY_APPID");
    if (!deny || CountryList::deniesGame(*deny, m_strInfo)) return;
    auto rateText = JSONParser::text(*root, "RATE");
    auto rate = rateText ? HostText::ParseDecimal(*rateText) : std::nullopt;
    if (!rate) return;
    m_nViewRate = *rate;

    for (int slot = 0; slot < kEtcCount; ++slot) {
        const char* member = slot == 0 && m_cScreen == _row ? "BG_IMG_URL_ROW" : kEtcMembers[slot];
        auto url = JSONParser::text(*root, member);
        if (!url || JSONParser::blank(*url)) return;
        etcImageStep(slot, *url + m_strImgFormat);
    }

    auto games = root->find("PACKAGE");
    if (games == root->end() || !games->is_array()) return;
    const char* packageKey = m_cOs == _aos ? "AOS_PACKAGE" : "iOS_APPID";
    const char* allowKey = m_cOs == _aos ? "AOS_ALLOW_CONTRY_CODE" : "IOS_ALLOW_CONTRY_CODE";
    const char* denyKey = m_cOs == _aos ? "AOS_DENY_CONTRY_CODE" : "IOS_DENY_CONTRY_CODE";
    for (const auto& e : *games) {
        // The cap counts games accepted so far, not entries read, so skipped entries use no room.
        if (static_cast<int>(m_IconinfoVector.size()) == kMaxGames) {
            hf::Log::info("more",
                          "the wall lists more than " + std::to_string(kMaxGames) + " games; the rest are left out");
            break;
        }
        auto package = JSONParser::text(e, packageKey);
        auto icon = JSONParser::text(e, "IMG_URL");
        auto allow = JSONParser::text(e, allowKey);
        auto denyList = JSONParser::text(e, denyKey);
        // A missing member ends the whole description before listDownloads runs, whereas the text
        // "empty" below skips only its own game.
        if (!package || !icon || !allow || !denyList) return;
        std::string pk = CountryList::orEmpty(*package), ic = CountryList::orEmpty(*icon);
        if (pk == "empty" || ic == "empty") continue;
        if (pk.size() > kMaxPackageBytes) {
            hf::Log::info("more",
                          "a game's package is longer than " + std::to_string(kMaxPackageBytes) + " bytes; left out");
            continue;
        }
        bool allowPresent = CountryList::isList(*allow), denyPresent = CountryList::isList(*denyList);
        // Without a known country neither list can be judged, so a game with either one is left
        // out.
        if ((allowPresent || denyPresent) && m_strCountry.empty()) continue;
        if (pk == m_strInfo) continue;
        // The deny list is consulted only when there is no allow list, so a game whose allow list
        // matches stays even if its deny list matches too.
        if (allowPresent) {
            if (!CountryList::matches(*allow, m_strCountry)) continue;
        } else if (denyPresent && CountryList::matches(*denyList, m_strCountry)) {
            continue;
        }
        IconInfo info;
        std::string url = ic + m_strImgFormat;
        std::string local = localPath(url);
        // From here strImgfile holds either a local path or a URL, and nExist tells which.
        if (!local.empty() && hf::Files::exists(local)) {
            info.nExist = _exist;
            info.strImgfile = local;
        } else {
            info.nExist = _none_exist;
            info.strImgfile = url;
        }
        info.strPackage = pk;
        m_IconinfoVector.push_back(std::move(info));
    }

    listDownloads();
    // Pictures on disk are counted before the first icon request goes out. With 12 games, 5 of
    // them on disk, the count starts at 5 and seven written files with different URLs bring it to
    // 12.
    std::vector<std::string> toFetch;
    for (const IconInfo& g : m_IconinfoVector) {
        if (g.nExist == _exist)
            ++m_nDownloadIconCnt;
        else
            toFetch.push_back(g.strImgfile);
    }
    int generation = generation_;
    hf::Ref<MoreManager> self(this);
    for (const std::string& url : toFetch)
        HttpManager::Instance(scene()).Download(url, *this, [self, url, generation](bool written) {
            if (MoreManager* m = self.get(); m && generation == m->generation_) m->onIconDownloaded(url, written);
        });
    // If every icon was already on disk, no icon completion will follow, so the check is made
    // here; when wall pictures are still outstanding, onEtcDownloaded makes it again.
    if (m_nDownloadIconCnt == static_cast<int>(m_IconinfoVector.size()) && m_nDownloadIconCnt >= kWallIcons)
        package_install_check();
}

void MoreManager::etcImageStep(int slot, const std::string& url) {
    std::string local = localPath(url);
    if (!local.empty() && hf::Files::exists(local)) {
        ++m_nDownloadEtcCnt;
        g_etcInfo[slot] = {_exist, local};
        return;
    }
    g_etcInfo[slot] = {_none_exist, url};
    int generation = generation_;
    hf::Ref<MoreManager> self(this);
    HttpManager::Instance(scene()).Download(url, *this, [self, url, generation](bool written) {
        if (MoreManager* m = self.get(); m && generation == m->generation_) m->onEtcDownloaded(url, written);
    });
}

// Goes through the whole list because games may share a picture: the first completion for a URL
// marks and counts each of them, and a second finds no match because strImgfile now holds the
// local path. A failed download leaves the count short of the total, so the wall stays unprepared.
void MoreManager::onIconDownloaded(const std::string& url, bool written) {
    if (!written) return;
    std::string local = localPath(url);
    for (IconInfo& g : m_IconinfoVector)
        if (g.strImgfile == url) {
            g.nExist = _exist;
            g.strImgfile = local;
            ++m_nDownloadIconCnt;
        }
    if (m_nDownloadIconCnt == static_cast<int>(m_IconinfoVector.size()) && m_nDownloadIconCnt >= kWallIcons)
        package_install_check();
}

void MoreManager::onEtcDownloaded(const std::string& url, bool written) {
    if (!written) return;
    std::string local = localPath(url);
    for (etcInfo& e : g_etcInfo)
        if (e.strfile == url) {
            e.nExist = _exist;
            e.strfile = local;
            ++m_nDownloadEtcCnt;
        }
    if (m_nDownloadEtcCnt == kEtcCount) package_install_check();
}

void MoreManager::listDownloads() {
    // The whole description was read: what it lists is what the wall keeps on disk.
    std::vector<std::string> urls;
    for (const etcInfo& e : g_etcInfo) urls.push_back(e.strfile);
    for (const IconInfo& g : m_IconinfoVector) urls.push_back(g.strImgfile);
    DownloadLedger::list(engine().settings(), engine().paths().dataPath(), kLedgerOwner, urls);
}

// The icon and wall picture downloads may end in either order, so each caller relies on this full
// condition: six wall pictures, at least twelve games and no game outstanding. The first call that
// passes sets verifying_, which turns later ones away.
void MoreManager::package_install_check() {
    const int n = static_cast<int>(m_IconinfoVector.size());
    if (m_nDownloadEtcCnt != kEtcCount || m_nDownloadIconCnt < kWallIcons || m_nDownloadIconCnt != n) return;
    if (verifying_ || m_bDownloadDone) return;  // under way, or done for this configuration
    verifying_ = true;
    allThere_ = true;
    verifyStep(0);
}

// Steps 0 to 5 are the wall pictures and the rest are the games: with 12 games, step 6 is the
// first game and step 18 finishes. The decode callback starts the next step, so a verification has
// one picture queued at a time.
void MoreManager::verifyStep(int step) {
    const int games = static_cast<int>(m_IconinfoVector.size());
    if (step == kEtcCount + games) {
        finishVerification();
        return;
    }
    std::string file;
    hf::ImageDecode::Limits limits = PictureFile::kScreen;
    if (step < kEtcCount) {
        file = g_etcInfo[step].strfile;
    } else {
        IconInfo& g = m_IconinfoVector[step - kEtcCount];
        if (g.nExist != _exist) allThere_ = false;
        // From here nExist changes meaning from "on disk" to "installed". The old value is folded
        // into allThere_ first, and finishVerification sets it again for installed packages.
        g.nExist = _none_exist;
        file = g.strImgfile;
        limits = PictureFile::kIcon;
    }
    if (file.empty()) {
        verifying_ = false;
        return;
    }
    const int generation = generation_;
    hf::Ref<MoreManager> self(this);
    PictureQueue::Instance(scene()).decode(
        file, limits, *this, [self, generation, step](std::shared_ptr<const hf::Picture>, PictureFile::State state) {
            // The generation check also keeps the captured step from indexing a list that a new
            // configuration has cleared.
            MoreManager* m = self.get();
            if (!m || generation != m->generation_) return;
            if (state == PictureFile::State::Undecodable || state == PictureFile::State::Missing)
                m->verifyFailed(step);
            else
                m->verifyStep(step + 1);
        });
}

void MoreManager::verifyFailed(int step) {
    // The file is gone (PictureFile removes what does not decode): the wall stays unprepared
    // this run, and the next configuration downloads it again.
    verifying_ = false;
    if (step < kEtcCount) {
        g_etcInfo[step].strfile.clear();
        g_etcInfo[step].nExist = _none_exist;
    } else {
        m_IconinfoVector[step - kEtcCount].strImgfile.clear();
    }
}

// Marks installed games before raising m_bDownloadDone, the flag that opens getIconlist.
void MoreManager::finishVerification() {
    verifying_ = false;
    if (!allThere_) return;
    for (const etcInfo& e : g_etcInfo)
        if (e.nExist != _exist) return;
    for (const std::string& installed : m_strInstallList)
        for (IconInfo& g : m_IconinfoVector)
            if (g.strPackage == installed) g.nExist = _exist;
    m_bDownloadDone = true;
}

// Only the first call after a configuration makes a random draw, and it returns false at once for
// a push start or an unprepared wall; later calls just tell whether the wall is ready. With a rate
// of 10, a draw of 10 shows the wall and 11 does not.
bool MoreManager::isMoreViewOk() {
    if (!m_bFirstIconCall) return m_bDownloadDone;
    m_bFirstIconCall = false;
    if (m_bPushStart || !m_bDownloadDone) return false;
    int r = engine().random().range(1, 100);
    return m_nViewRate >= r;
}

bool MoreManager::getIconlist(std::array<IconInfo, kWallIcons>& icons, MoreEtcImgInfo& etc) {
    if (!m_bDownloadDone) return false;
    etc.strBackgroundfile = g_etcInfo[0].strfile;
    etc.strGotitfile = g_etcInfo[1].strfile;
    etc.strBtnbackfile = g_etcInfo[2].strfile;
    etc.strMorebtnfile = g_etcInfo[3].strfile;
    etc.strStartbtnfile = g_etcInfo[4].strfile;
    etc.strXbtnfile = g_etcInfo[5].strfile;
    // Indices are shuffled rather than records, so m_IconinfoVector keeps its order. With 15 games
    // the first draw covers positions 0 to 14 and the second 1 to 14, so no entry is picked twice;
    // the first twelve are copied out.
    std::vector<int> order(m_IconinfoVector.size());
    std::iota(order.begin(), order.end(), 0);
    // Draw without replacement: at each step a random position among those not yet drawn.
    for (std::size_t i = 0; i < order.size(); ++i) {
        int j = engine().random().range(static_cast<int>(i), static_cast<int>(order.size()) - 1);
        std::swap(order[i], order[j]);
    }
    for (int k = 0; k < kWallIcons && k < static_cast<int>(order.size()); ++k) icons[k] = m_IconinfoVector[order[k]];
    return true;
}

}  // namespace game
