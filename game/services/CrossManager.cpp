/*
 * Fetches the cross-promotion list and keeps it in the settings for the popup. NativeCrossSet
 * parses a message, setCrossKind stores its values and sends a request, and onResponse picks the
 * handler by the request's number: 0 for packages, others for notices. Both handlers filter the
 * entries, save the kept ones through storeEntry and close the list with finishEntries. The
 * settings carry the state between these steps, so initialize() and setCrossKind must have written
 * the country, names and picture extension before an answer is handled.
 */
#include "game/services/CrossManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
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
#include "game/services/ServiceHosts.h"
#include "game/state/hDataManager.h"

namespace game {

namespace {

// The word "null" counts as no country, just like blank text.
bool noCountry(const std::string& c) {
    return JSONParser::blank(c) || c == "null";
}

std::string key(const char* base, int n) {
    return std::string(base) + std::to_string(n);
}

}  // namespace

CrossManager& CrossManager::Instance(hf::Scene& scene) {
    return scene.singleInstance<CrossManager>("CrossManager");
}

void CrossManager::awake() {
    // A second manager removes itself before initialize(), so it neither raises the play count nor
    // registers a second response handler.
    if (CrossManager* other = scene().instance<CrossManager>(); other && other != this) {
        scene().destroy(gameObject());
        return;
    }
    scene().recordInstance(this);
    gameObject().setPersistent(true);
    initialize();
    // The handler holds a Ref instead of a bare pointer, so an answer that arrives after this
    // manager is gone does nothing.
    hf::Ref<CrossManager> self(this);
    handlerHandle_ = HttpManager::Instance(scene()).addOnHttpResponse([self](int nID, const hf::HttpResult& r) {
        if (CrossManager* m = self.get()) m->onResponse(nID, r);
    });
}

void CrossManager::onDestroy() {
    // The HTTP manager may already be gone during teardown, so it is looked up and checked first.
    if (HttpManager* http = scene().instance<HttpManager>()) http->removeOnHttpResponse(handlerHandle_);
}

int CrossManager::geti(const char* k, int fallback) const {
    return engine().settings().getInt(k, fallback);
}
std::string CrossManager::gets(const char* k, const std::string& fallback) const {
    return engine().settings().getString(k, fallback);
}
void CrossManager::seti(const char* k, int value) {
    engine().settings().setInt(k, value);
}
void CrossManager::sets(const char* k, const std::string& value) {
    engine().settings().setString(k, value);
}

void CrossManager::initialize() {
    bDownLoadOn = true;
    // Adds one play per started manager. handlePackages compares this count with the answer's
    // START_PLAY_COUNT.
    seti("CDN_CROSS_PLCNT", hDataManager::addClamped(geti("CDN_CROSS_PLCNT"), 1));
    sets("CDN_CROSS_COUNTRY", engine().device().country());
    sets("CDN_CROSS_LANG", engine().device().language());
    isCrossPush = false;
}

void CrossManager::NativeCrossSet(const std::string& value) {
    std::vector<std::string> f = HostText::Split(value, '|');
    // The fields are, in order: system name, picture extension, size name, kind, app id, list
    // address and orientation. Both numbers are checked before anything is stored, so a bad
    // message leaves the earlier settings as they were.
    if (f.size() != 7) {
        hf::Log::info("cross", "cross set message without seven fields; ignored");
        return;
    }
    auto kind = JSONParser::toInt(f[3]);
    auto oriental = JSONParser::toInt(f[6]);
    if (!kind || !oriental) {
        hf::Log::info("cross", "cross set message with a non-numeric kind or orientation; ignored");
        return;
    }
    setCrossKind(f[0], f[1], f[2], *kind, f[4], f[5], *oriental);
}

// Returns an empty string when no host is set, which setCrossKind takes as "send nothing". An
// unknown country is sent as "empty". Id and country are escaped so that a character such as "&"
// in them cannot split the query.
std::string CrossManager::noticeUrl(const std::string& appId) const {
    auto host = ServiceHosts::base(engine().settings(), ServiceHosts::kCrossKey);
    if (!host) return "";
    std::string country = gets("CDN_CROSS_COUNTRY");
    if (noCountry(country)) country = "empty";
    const char* screen = geti("CDN_CROSS_SCREEN_ORIENTAL", 1) == 1 ? "col" : "row";
    return *host + kNoticePath + "?os=aos&id=" + hf::Http::escape(appId) + "&country=" + hf::Http::escape(country) +
           "&screen=" + screen;
}

void CrossManager::setCrossKind(const std::string& os, const std::string& imgExt, const std::string& size, int kind,
                                const std::string& appId, const std::string& listUrl, int oriental) {
    // These are saved before the request goes out because the answer's handler reads them back
    // from the settings.
    sets("CDN_CROSS_OS", os);
    sets("CDN_CROSS_IMGEXT", imgExt);
    sets("CDN_CROSS_SIZE", size);
    sets("CDN_CROSS_APPID", appId);
    seti("CDN_CROSS_SCREEN_ORIENTAL", oriental);
    // Kind 1 asks for the notices as request 1. Kind 0 asks for the package list as request 0 and
    // marks it as a push, which skips the play count conditions in handlePackages. Another kind
    // only stores the values.
    if (kind == 1) {
        isCrossPush = false;
        std::string url = noticeUrl(appId);
        if (url.empty()) {
            hf::Log::info("cross", "no cross-promotion host set; no notice request");
            return;
        }
        HttpManager::Instance(scene()).Get(1, url);
    } else if (kind == 0) {
        isCrossPush = true;
        if (!JSONParser::blank(listUrl)) HttpManager::Instance(scene()).Get(0, listUrl);
    }
}

void CrossManager::onResponse(int nID, const hf::HttpResult& r) {
    if (!r.ok) hf::Log::debug("cross", "request " + std::to_string(nID) + " failed: " + r.error);
    if (nID != 0)
        handleNotices(r.text());
    else
        handlePackages(r.text());
}

// n is the index the entry would get, so the accepted indexes run from 0 to kMaxEntries - 1. The
// caller keeps `logged` for the whole answer, so only the first rejected entry is logged and the
// later ones drop out silently.
bool CrossManager::entryFits(int n, const std::string& pictureUrl, const std::string& package, bool& logged) const {
    const char* why = n >= kMaxEntries                   ? "more entries than the popup keeps"
                      : package.size() > kMaxIdBytes     ? "an id longer than the limit"
                      : pictureUrl.size() > kMaxUrlBytes ? "a picture address longer than the limit"
                                                         : nullptr;
    if (!why) return true;
    if (!logged) hf::Log::info("cross", std::string("an answer with ") + why + "; such entries are left out");
    logged = true;
    return false;
}

// Makes the stored entries a closed list of n, with the index back at the first. After a list of
// five, a new one of two deletes the keys numbered 2, 3 and 4 and keeps 0 and 1.
void CrossManager::finishEntries(int n) {
    seti("CDN_CROSS_CNT", n);
    seti("CDN_CROSS_IDX", 0);
    hf::Settings& settings = engine().settings();
    // Entry keys numbered past the new count (an earlier, longer list) go.
    auto dropPast = [&](const std::string& base) {
        for (const std::string& k : settings.keysWithPrefix(base))
            if (auto index = JSONParser::toInt(k.substr(base.size())); index && (*index < 0 || *index >= n))
                settings.deleteKey(k);
    };
    dropPast("CDN_CROSS_URL");
    dropPast("CDN_CROSS_PACKAGE");
    std::vector<std::string> pictures;
    for (int i = 0; i < n; ++i) pictures.push_back(getCrossUrl(i));
    DownloadLedger::list(settings, engine().paths().dataPath(), kLedgerOwner, pictures);
}

// Storing one entry is enough to switch the promotion on. The picture is requested only if its
// address gives a local path and no file is there yet, so a repeated list does not load it again.
void CrossManager::storeEntry(int n, const std::string& pictureUrl, const std::string& package) {
    seti("CDN_CROSS_ON", 1);
    // The temporary string from key() lives until the end of the statement, so its c_str() stays
    // valid during the call.
    sets(key("CDN_CROSS_URL", n).c_str(), pictureUrl);
    sets(key("CDN_CROSS_PACKAGE", n).c_str(), package);
    auto local = DownloadName::localPath(engine().paths().dataPath(), pictureUrl);
    if (local && !hf::Files::exists(*local)) HttpManager::Instance(scene()).Download(pictureUrl, *this);
}

void CrossManager::handleNotices(const std::string& body) {
    auto root = JSONParser::Read(body);
    if (!root) return;
    if (!JSONParser::hasMembers(*root)) {
        hf::Log::debug("cross", "json parse error");
        return;
    }
    auto cntText = JSONParser::text(*root, "notilistcnt");
    auto cnt = cntText ? JSONParser::toInt(*cntText) : std::nullopt;
    if (!cnt) return;
    // The count only decides whether to go on. How many entries are read depends on the array
    // itself.
    if (*cnt < 1) return;
    auto list = root->find("notilist");
    if (list == root->end() || !list->is_array()) return;
    const std::string ext = gets("CDN_CROSS_IMGEXT");
    int n = 0;
    bool logged = false;
    for (const auto& e : *list) {
        auto url = JSONParser::text(e, "url");
        auto id = JSONParser::text(e, "id");
        if (!url || !id) return;  // a missing member ends the handling
        std::string u = CountryList::orEmpty(*url), p = CountryList::orEmpty(*id);
        if (!bDownLoadOn || u == "empty" || p == "empty") continue;
        // The extension is joined on before the check, so the length limit covers the complete
        // address.
        if (!entryFits(n, u + "." + ext, p, logged)) continue;
        storeEntry(n, u + "." + ext, p);
        // n grows only for kept entries, which leaves no gaps in the key numbers: if the second of
        // three is skipped, the third is stored as 1.
        ++n;
    }
    finishEntries(n);
}

void CrossManager::handlePackages(const std::string& body) {
    auto root = JSONParser::Read(body);
    if (!root) return;
    if (!JSONParser::hasMembers(*root)) {
        hf::Log::debug("cross", "json parse failed");
        return;
    }
    const std::string appId = gets("CDN_CROSS_APPID");
    auto deny = JSONParser::text(*root, "DENY_APPID");
    // The answer is dropped both when it denies this game and when it has no DENY_APPID member at
    // all.
    if (!deny || CountryList::deniesGame(*deny, appId)) return;

    // Without a push the list waits for enough plays, then for enough answers. With start 3 and
    // exec 2, the answer at play 3 sets the skip count to 2, raises it to 3 and passes at once.
    // Storing the list resets it to 0, so the next answer stops at 1 and the one after passes at
    // 2.
    if (!isCrossPush) {
        auto s = JSONParser::text(*root, "START_PLAY_COUNT");
        auto e = JSONParser::text(*root, "EXEC_PLAY_COUNT");
        const auto S = s ? JSONParser::toInt(*s) : std::nullopt;
        const auto E = e ? JSONParser::toInt(*e) : std::nullopt;
        if (!S || !E) return;
        const int startCount = *S, execCount = *E;
        seti("CDN_CROSS_START_CNT", startCount);
        seti("CDN_CROSS_DELAY_CNT", execCount);
        if (geti("CDN_CROSS_PLCNT") < startCount) return;
        if (geti("CDN_CROSS_START_ON") != 1) {
            seti("CDN_CROSS_START_ON", 1);
            seti("CDN_CROSS_SKIP_CNT", execCount);
        }
        seti("CDN_CROSS_SKIP_CNT", hDataManager::addClamped(geti("CDN_CROSS_SKIP_CNT"), 1));
        if (geti("CDN_CROSS_SKIP_CNT") < execCount) return;
    }

    auto packages = root->find("PACKAGE");
    if (packages == root->end() || !packages->is_array()) return;
    const std::string country = gets("CDN_CROSS_COUNTRY");
    const std::string sizeName = gets("CDN_CROSS_SIZE");
    const std::string osName = gets("CDN_CROSS_OS");
    const std::string ext = gets("CDN_CROSS_IMGEXT");
    int n = 0;
    bool logged = false;
    for (const auto& e : *packages) {
        auto allow = JSONParser::text(e, "ALLOW_CONTRY_CODE");
        auto denyList = JSONParser::text(e, "DENY_CONTRY_CODE");
        // The member names themselves come from the set message: the size name selects the picture
        // path and the system name selects the package id.
        auto path = JSONParser::text(e, sizeName.c_str());
        auto package = JSONParser::text(e, osName.c_str());
        if (!allow || !denyList || !path || !package) return;
        std::string a = CountryList::orEmpty(*allow), d = CountryList::orEmpty(*denyList),
                    p = CountryList::orEmpty(*path), pk = CountryList::orEmpty(*package);
        bool allowList = CountryList::isList(a), denyPresent = CountryList::isList(d);
        // An entry with a country rule cannot be judged without a country, so it is skipped.
        // Entries without such a rule remain.
        if ((allowList || denyPresent) && noCountry(country)) continue;
        if (pk == appId) continue;
        if (allowList && !CountryList::matches(a, country)) continue;
        // The deny list counts only when there is no allow list. With allow "KR|US", deny "US" and
        // country "US" the entry is kept.
        if (!allowList && denyPresent && CountryList::matches(d, country)) continue;
        if (!bDownLoadOn || p == "empty" || pk == "empty") continue;
        if (!entryFits(n, p + "." + ext, pk, logged)) continue;
        storeEntry(n, p + "." + ext, pk);
        ++n;
    }
    finishEntries(n);
    // Starts the wait for the next list. A push leaves the skip count alone, so it does not delay
    // the regular promotion.
    if (getCrossOn() && !isCrossPush) seti("CDN_CROSS_SKIP_CNT", 0);
}

// Switching off also clears the on flag, count and index, while the numbered entry keys stay.
// Switching on again only allows storing: the promotion itself stays off until an entry is stored
// or setCrossOn(true) is called.
void CrossManager::setCrossCDNEnable(bool val) {
    bDownLoadOn = val;
    if (!val) {
        seti("CDN_CROSS_ON", 0);
        seti("CDN_CROSS_CNT", 0);
        seti("CDN_CROSS_IDX", 0);
    }
}

bool CrossManager::getCrossOn() const {
    return geti("CDN_CROSS_ON") == 1;
}
void CrossManager::setCrossOn(bool val) {
    seti("CDN_CROSS_ON", val ? 1 : 0);
}
int CrossManager::getCrossCnt() const {
    return geti("CDN_CROSS_CNT");
}
int CrossManager::getCrossIndex() const {
    return geti("CDN_CROSS_IDX");
}
void CrossManager::setCrossIndex(int val) {
    seti("CDN_CROSS_IDX", val);
}
std::string CrossManager::getCrossUrl(int index) const {
    // An index without an entry gives "empty", the same word the handlers use for a missing value.
    return gets(key("CDN_CROSS_URL", index).c_str(), "empty");
}
std::string CrossManager::getCrossPackage(int index) const {
    return gets(key("CDN_CROSS_PACKAGE", index).c_str(), "empty");
}
int CrossManager::getPlayCnt() const {
    return geti("CDN_CROSS_PLCNT");
}

}  // namespace game
