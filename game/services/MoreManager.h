#pragma once
// MoreManager: the more-games wall's data, on the object "MoreManager" kept across scene changes
// (the host's NativeMoreSet and NativeInstallPackage reach it by that name). It fetches the
// wall's description, filters its games (at most kMaxGames of them), downloads every picture and
// verifies that each decodes, one a frame through the PictureQueue, marks installed games and
// decides whether the wall is shown. Pictures no longer listed leave the data folder
// (DownloadLedger). Talks to HttpManager; read by the intro, the consent scene, the side menu
// and the wall scene, which decodes the twelve games it shows.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace hf {
class Scene;
}  // namespace hf

namespace game {

class MoreManager : public hf::Component {
public:
    enum TOLV_OS { _aos = 0, _ios = 1 };
    enum TOLV_SCREEN { _row = 0, _col = 1 };
    enum TOLV_EXIST { _none_exist = 0, _exist = 1 };
    enum TOLV_IMGTYPE { _webp = 0, _png = 1 };

    struct IconInfo {
        TOLV_EXIST nExist = _none_exist;
        std::string strImgfile;  // the URL until downloaded, then the local file
        std::string strPackage;
    };
    struct etcInfo {
        TOLV_EXIST nExist = _none_exist;
        std::string strfile;
    };
    struct MoreEtcImgInfo {
        std::string strBackgroundfile, strGotitfile, strBtnbackfile, strMorebtnfile, strStartbtnfile, strXbtnfile;
    };
    static constexpr int kWallIcons = 12;
    static constexpr int kEtcCount = 6;
    // Games taken from one description (three walls' worth; later ones are left out), and the
    // longest package text kept (a longer one drops its game).
    static constexpr int kMaxGames = 36;
    static constexpr std::size_t kMaxPackageBytes = 256;
    static constexpr const char* kLedgerOwner = "more";

    static MoreManager& Instance(hf::Scene& scene);

    // Host entry points.
    void NativeMoreSet(const std::string& data);
    void NativeInstallPackage(const std::string& package);

    bool isMoreViewOk();
    // Fills the twelve games (a new random pick each time) and the six pictures; only once
    // the wall is prepared (returns false and leaves the records alone otherwise).
    bool getIconlist(std::array<IconInfo, kWallIcons>& icons, MoreEtcImgInfo& etc);
    // The verification has begun and has not ended yet.
    bool verifying() const { return verifying_; }
    // What a fetched wall description does (its answer's handling; the services' fuzz target
    // feeds it directly).
    void handleDescription(const std::string& body);

    TOLV_OS m_cOs = _aos;
    TOLV_SCREEN m_cScreen = _col;
    int m_nViewRate = 10;
    bool m_bDownloadDone = false;
    bool m_bFirstIconCall = true;
    bool m_bPushStart = false;
    int m_nDownloadIconCnt = 0;
    int m_nDownloadEtcCnt = 0;
    std::string m_strImgFormat;
    std::string m_strInfo;
    std::string m_strCountry;
    std::vector<IconInfo> m_IconinfoVector;
    std::vector<std::string> m_strInstallList;
    std::array<etcInfo, kEtcCount> g_etcInfo;

protected:
    void awake() override;

private:
    void connect_cdn(const std::string& url);
    void etcImageStep(int slot, const std::string& url);
    void onIconDownloaded(const std::string& url, bool written);
    void onEtcDownloaded(const std::string& url, bool written);
    void package_install_check();
    // Checks picture `step` of the verification: the six wall pictures, then each game's.
    void verifyStep(int step);
    void verifyFailed(int step);
    void finishVerification();
    void listDownloads();
    std::string localPath(const std::string& url) const;
    int generation_ = 0;  // a new configuration drops the answers of an older one
    bool verifying_ = false;
    bool allThere_ = false;  // every game's picture was on disk when the verification began
};

}  // namespace game
