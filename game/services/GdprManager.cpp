/*
 * Decides at start-up whether the player is asked for consent, and leaves the result in public
 * flags and in the settings. awake reads the device country, then checkGdprOn takes one of three
 * ways: nothing to ask, ask now, or let a network check race a timer. The stored check-on flag
 * carries over between runs and says whether the question is still open.
 */
#include "game/services/GdprManager.h"

#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Browser.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "game/services/HttpManager.h"
#include "game/services/ServiceHosts.h"

namespace game {

const std::array<const char*, 31> GdprManager::eu_country = {
    "AT", "BE", "BG", "CY", "CZ", "DE", "DK", "EE", "ES", "FI", "FR", "GB", "GR", "HR", "HU", "IE",
    "IT", "LT", "LU", "LV", "MT", "NL", "PL", "PT", "RO", "SE", "SI", "SK", "IS", "LI", "NO"};

GdprManager& GdprManager::Instance(hf::Scene& scene) {
    return scene.singleInstance<GdprManager>("GdprManager");
}

void GdprManager::awake() {
    if (GdprManager* other = scene().instance<GdprManager>(); other && other != this) {
        scene().destroy(gameObject());  // one manager per run
        return;
    }
    scene().recordInstance(this);
    gameObject().setPersistent(true);
    initialize();
}

bool GdprManager::flag(const char* key, int fallback) const {
    return engine().settings().getInt(key, fallback) != 0;
}

void GdprManager::writeFlag(const char* key, bool on) {
    engine().settings().setInt(key, on ? 1 : 0);
}

// Only the first two characters count, so "deu" matches DE; a shorter text matches nothing.
bool GdprManager::isEuCountry(const std::string& country) {
    if (country.size() < 2) return false;
    for (const char* code : eu_country)
        if (std::toupper(static_cast<unsigned char>(country[0])) == code[0] &&
            std::toupper(static_cast<unsigned char>(country[1])) == code[1])
            return true;
    return false;
}

std::string GdprManager::gdpr_getDeviceCountry() const {
    return engine().device().country();
}

void GdprManager::initialize() {
    isEu = isNoCountryCode = isGDPROptionBtnOn = isGdprPopOn = isGdprIpChecking = isGdprIpCheckTimerEnd = false;
    // Without a host both addresses stay empty, which startIpCheck and goDetailView test for.
    if (auto host = ServiceHosts::base(engine().settings(), ServiceHosts::kConsentKey, kCheckPort)) {
        GDPR_IPCHECK_URL = *host + kCheckPath;
        detailUrl_ = *host + kDetailPath;
    }
    const std::string country = gdpr_getDeviceCountry();
    engine().settings().setString(kCountryKey, country);
    isGDPROptionBtnOn = flag(kAgreeKey, 0);
    isEu = isEuCountry(engine().settings().getString(kCountryKey, ""));
    // The text "null" counts as no country, like an empty one, and leads to the network check.
    isNoCountryCode = country.empty() || country == "null";
}

// True means that the popup is due or that a check is still running, so the caller must look at
// the flags as well. A known country outside the list clears both stored keys, and the next start
// then returns at the first test.
bool GdprManager::checkGdprOn() {
    if (!flag(kCheckOnKey, 1)) return false;
    if (isNoCountryCode) {
        startIpCheck();
        return true;
    }
    if (isEu) {
        isGDPROptionBtnOn = true;
        isGdprPopOn = true;
        return true;
    }
    writeFlag(kAgreeKey, false);
    writeFlag(kCheckOnKey, false);
    return false;
}

void GdprManager::startIpCheck() {
    isGdprIpChecking = true;
    isGdprIpCheckTimerEnd = false;
    // The timer starts ahead of the return below because, without a server, it alone ends the
    // check.
    startSequence(ipCheckTimer());
    if (GDPR_IPCHECK_URL.empty()) {
        // No consent server is configured: the check cannot answer, so the timer decides.
        hf::Log::info("gdpr", "no consent host set; the player will be asked");
        return;
    }
    hf::Ref<GdprManager> self(this);
    HttpManager::Instance(scene()).Fetch(GDPR_IPCHECK_URL, *this, [self](const hf::HttpResult& r) {
        GdprManager* m = self.get();
        if (!m) return;
        // Whichever finishes first decides. An answer after 1 second clears this flag, so the
        // timer finds it false at 3 seconds and stops; an answer after 4 seconds finds the timer's
        // end flag set and is dropped.
        m->isGdprIpChecking = false;
        if (m->isGdprIpCheckTimerEnd) return;  // the allowance ran out first
        const std::string answer = r.ok ? r.text() : std::string();
        if (!r.ok) hf::Log::info("gdpr", "network-address check failed: " + r.error);
        // A failed request is treated like a "Y", so the player is asked when in doubt. A
        // successful answer that is empty or starts with anything else, a small "y" included,
        // settles it as not needed.
        if (!r.ok || (!answer.empty() && answer[0] == 'Y')) {
            m->isGDPROptionBtnOn = true;
            m->isGdprPopOn = true;
        } else {
            m->isGDPROptionBtnOn = false;
            m->writeFlag(kAgreeKey, false);
            m->writeFlag(kCheckOnKey, false);
        }
    });
}

hf::Sequence GdprManager::ipCheckTimer() {
    co_await hf::waitSecondsRealtime(GDPR_CHECKIP_ENDTIME);
    // The answer came in time and has already set the flags.
    if (!isGdprIpChecking) co_return;
    isGDPROptionBtnOn = true;
    isGdprPopOn = true;
    isGdprIpChecking = false;
    isGdprIpCheckTimerEnd = true;
}

void GdprManager::setAgree() {
    writeFlag(kAgreeKey, true);
    writeFlag(kCheckOnKey, false);
}

// Unlike agreeing, a refusal leaves the check on, so the question can come up again at the next
// start.
void GdprManager::setDisAgree() {
    writeFlag(kAgreeKey, false);
    writeFlag(kCheckOnKey, true);
}

void GdprManager::goDetailView() {
    // Recorded before the tests, so it is set even when no browser opens.
    lastOpenedDetail_ = detailUrl_;
    if (detailUrl_.empty())
        hf::Log::info("gdpr", "no consent host set; no detail page to open");
    else if (!engine().headless())
        hf::Browser::open(detailUrl_);
}

}  // namespace game
