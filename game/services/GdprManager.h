#pragma once
// GdprManager: data-processing consent for European players, on the object "GdprManager" kept
// across scene changes. It decides at start-up whether the player must be asked (by the device
// country, or by the consent server's network-address check when the device gives none) and
// keeps the decision in the settings store. Talks to HttpManager; read by the intro, the
// agreement and consent scenes and the option slide.

#include <array>
#include <string>

#include "engine/core/Component.h"

namespace hf {
class Scene;
}

namespace game {

class GdprManager : public hf::Component {
public:
    static constexpr const char* kCountryKey = "GDPR_COUNTRY";
    static constexpr const char* kAgreeKey = "GDPR_AGREE";
    static constexpr const char* kCheckOnKey = "GDPR_CHECK_ON";
    static constexpr int kCheckPort = 33364;
    static constexpr const char* kCheckPath = "/GdprServer/euip.aspx";
    static constexpr const char* kDetailPath = "/GdprServer/aosdesc.html";
    static constexpr float GDPR_CHECKIP_ENDTIME = 3.0f;
    static const std::array<const char*, 31> eu_country;

    static GdprManager& Instance(hf::Scene& scene);

    // The start-up decision; afterwards isGdprIpChecking and isGdprPopOn tell what to do.
    bool checkGdprOn();
    void setAgree();
    void setDisAgree();
    // Opens the detail page in the browser (recorded; headless runs open nothing).
    void goDetailView();
    std::string gdpr_getDeviceCountry() const;
    // The European test on a country text (first two characters, letter case ignored).
    static bool isEuCountry(const std::string& country);

    // The network-address check's address ("" without a consent host).
    std::string GDPR_IPCHECK_URL;
    bool isEu = false;
    bool isNoCountryCode = false;
    bool isGDPROptionBtnOn = false;
    bool isGdprPopOn = false;
    bool isGdprIpChecking = false;
    bool isGdprIpCheckTimerEnd = false;

    const std::string& lastOpenedDetail() const { return lastOpenedDetail_; }

protected:
    void awake() override;

private:
    void initialize();
    void startIpCheck();
    hf::Sequence ipCheckTimer();
    bool flag(const char* key, int fallback) const;
    void writeFlag(const char* key, bool on);
    std::string detailUrl_;
    std::string lastOpenedDetail_;
};

}  // namespace game
