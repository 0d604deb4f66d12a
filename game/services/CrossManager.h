#pragma once
// CrossManager: cross-promotion of the maker's other games, on the object "CrossManager" kept
// across scene changes (the host's NativeCrossSet reaches it by that name). It fetches a notice
// list or a package list, filters it, keeps the surviving entries in the settings store (the
// CDN_CROSS_ keys) and downloads their pictures; CrossPopup shows them in the main menu. An
// answer stores at most kMaxEntries entries, none with a longer id or picture address than the
// limits below; the keys and pictures of entries it no longer lists go.

#include <string>

#include "engine/core/Component.h"

namespace hf {
class Scene;
struct HttpResult;
}  // namespace hf

namespace game {

class CrossManager : public hf::Component {
public:
    enum Oriental_ { oriental_horizontal = 0, oriental_vertical = 1 };
    static constexpr const char* kNoticePath = "/TolvExtNotify/ExtNotify.aspx";
    static constexpr int kMaxEntries = 32;
    static constexpr std::size_t kMaxIdBytes = 256;
    static constexpr std::size_t kMaxUrlBytes = 1024;
    static constexpr const char* kLedgerOwner = "cross";

    static CrossManager& Instance(hf::Scene& scene);

    // Host entry point: "os|imgext|size|kind|appid|listurl|orientation".
    void NativeCrossSet(const std::string& value);
    void setCrossKind(const std::string& os, const std::string& imgExt, const std::string& size, int kind,
                      const std::string& appId, const std::string& listUrl, int oriental);
    void setCrossCDNEnable(bool val);

    bool getCrossOn() const;
    void setCrossOn(bool val);
    int getCrossCnt() const;
    int getCrossIndex() const;
    void setCrossIndex(int val);
    std::string getCrossUrl(int index) const;
    std::string getCrossPackage(int index) const;
    int getPlayCnt() const;

    // What a finished request does: request 0 is a package list, any other a notice list (the
    // handler registered with HttpManager; the services' fuzz target feeds it directly).
    void onResponse(int nID, const hf::HttpResult& request);

    // The notice request's address for the stored settings ("" without a cross-promotion host).
    std::string noticeUrl(const std::string& appId) const;

    bool bDownLoadOn = false;
    bool isCrossPush = false;

protected:
    void awake() override;
    void onDestroy() override;

private:
    void initialize();
    void handleNotices(const std::string& body);
    void handlePackages(const std::string& body);
    // Whether an entry may be stored as number `n` (within the count and the lengths); logs the
    // first refusal of an answer.
    bool entryFits(int n, const std::string& pictureUrl, const std::string& package, bool& logged) const;
    void storeEntry(int n, const std::string& pictureUrl, const std::string& package);
    // Ends an answer that stored `n` entries: the count and index, and the entries past them gone.
    void finishEntries(int n);
    int geti(const char* key, int fallback = 0) const;
    std::string gets(const char* key, const std::string& fallback = "") const;
    void seti(const char* key, int value);
    void sets(const char* key, const std::string& value);
    int handlerHandle_ = 0;
};

}  // namespace game
