#pragma once
// DesktopHost: the built-in host of the desktop program, answering the game's outbound messages
// as a phone's native layer would: start-up facts (language, player name, store prices), the
// versus waiting panel, sandbox purchases and rewarded videos, links, and a local record of
// leaderboards and achievements. It sees only the protocol: composed messages in (send), entry-
// point calls out through `post`, each after a short delay on the clock it is given (poll). It
// never touches the store. An online MatchService, when set, takes over the versus kinds.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/host/HostCall.h"
#include "game/host/HostLink.h"
#include "host/DesktopLocale.h"
#include "host/HostRecord.h"
#include "host/MatchService.h"

namespace hf {
class Settings;
}

namespace host {

// What the desktop host answers with; the program fills it from the settings and the desktop.
struct DesktopHostOptions {
    static constexpr const char* kPlayerNameKey = "player.name";
    static constexpr const char* kStoreKey = "host.store";       // "sandbox" (default) or "off"
    static constexpr const char* kLinkKeyPrefix = "host.link.";  // + share, help, moregames, review, ...
    static constexpr std::size_t kNameLength = 12;               // characters of a player name

    std::string locale;      // the desktop's locale text ("en_US.UTF-8")
    std::string playerName;  // as PlayerName sends it (already shortened)
    bool sandboxStore = true;
    std::map<int, std::string> links;  // web address by link message kind
    std::filesystem::path recordFile;  // empty: HostRecord::kFileName in the data folder the game names

    // From the settings: `player.name` (default `loginName`), `host.store`, `host.link.*`.
    static DesktopHostOptions fromSettings(const hf::Settings& settings, std::string locale,
                                           const std::string& loginName);
    // A name as the game shows it: control characters dropped, blanks trimmed, at most
    // kNameLength characters; "Player" when nothing is left.
    static std::string shortName(const std::string& name);
};

class DesktopHost : public game::HostLink {
public:
    // The host's ways out; each may be left empty in tests that do not need it.
    struct Platform {
        std::function<void(game::HostCall)> post;         // queue an entry-point call
        std::function<double()> now;                      // seconds on the host's clock
        std::function<bool(const std::string&)> openUrl;  // the desktop's browser
        std::function<void()> completeVideo;              // the channel bridge's video completion
        std::function<void()> completePayment;            // the channel bridge's payment completion
    };

    // Delays in seconds, as a phone's native layer takes them.
    static constexpr double kStartDelay = 0.1;         // start-up facts after launch
    static constexpr double kPanelDelay = 0.3;         // versus waiting panel after the button
    static constexpr double kMatchingFailDelay = 3.0;  // no online opponent: the computer plays
    static constexpr double kPurchaseDelay = 1.5;      // a sandbox purchase's confirmation
    static constexpr double kVideoDelay = 2.0;         // a sandbox rewarded video's length
    // Sandbox store prices of the six diamond packs (pack 0 is the video, pack 1 unsold).
    static constexpr const char* kSandboxPrices = "Free|Test 0.99|Test 1.99|Test 4.99|Test 9.99|Test 19.99";

    DesktopHost(Platform platform, DesktopHostOptions options);
    ~DesktopHost() override;

    // Schedules the start-up answers (language, player name, and the prices when the store is on).
    void begin();
    // One composed outbound message.
    void send(const std::string& text) override;
    // Once per frame: posts the answers that are due, in the order they fell due, then polls the
    // match service.
    void poll();
    // The channel bridge asks for a rewarded video or a payment.
    void onVideoRequested(bool hasAction);
    void onPaymentRequested(int product);

    // Takes an online match service; it is told the local player at once.
    void setMatchService(std::unique_ptr<MatchService> service);
    MatchService* matchService() const { return match_.get(); }
    const LocalPlayer& localPlayer() const { return me_; }
    const HostRecord& record() const { return *record_; }
    // Answers scheduled and not yet posted.
    std::size_t pendingCount() const { return pending_.size(); }

private:
    enum class Group { Start, Versus, Store };
    struct Pending {
        double due;
        std::uint64_t order;
        Group group;
        std::function<void()> action;
    };
    void after(double delay, Group group, std::function<void()> action);
    void call(Group group, double delay, std::string object, std::string method,
              std::optional<std::string> text = std::nullopt);
    void cancel(Group group);
    double now() const;
    void openLink(int kind, const char* what);
    void purchase(int pack);
    void recordFileFromDataPath(const std::string& dataPath);

    Platform platform_;
    DesktopHostOptions options_;
    DesktopLocale locale_;
    LocalPlayer me_;
    std::unique_ptr<HostRecord> record_;
    std::unique_ptr<MatchService> match_;
    std::vector<Pending> pending_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace host
