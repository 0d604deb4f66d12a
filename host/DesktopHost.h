#pragma once
// DesktopHost: the built-in host of the desktop program, answering the game's outbound messages
// as a phone's native layer would: start-up facts (language, player name, store prices), the
// versus waiting panel, sandbox purchases and rewarded videos, links, sharing, the help page, the
// sign-in (the player's name), and a local record of leaderboards and achievements that it shows
// on the game's board view (or the match server's boards in the browser). Every request gets an
// answer the player can see, a notice line when nothing else shows. It sees only the protocol:
// composed messages in (send), entry-point calls out through `post`, each after a short delay on
// the clock it is given (poll). It never touches the store. An online MatchService, when set,
// takes over the versus kinds.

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
    static constexpr const char* kStoreKey = "host.store";          // "sandbox" (default) or "off"
    static constexpr const char* kLinkKeyPrefix = "host.link.";     // + share, help, moregames, review, ...
    static constexpr std::size_t kNameLength = 12;                  // characters of a player name
    static constexpr const char* kMatchServerKey = "match.server";  // ws:// or wss:// HOST:PORT

    std::string locale;      // the desktop's locale text ("en_US.UTF-8")
    std::string playerName;  // as PlayerName sends it (already shortened)
    bool sandboxStore = true;
    std::map<int, std::string> links;  // web address by link message kind
    std::filesystem::path recordFile;  // empty: HostRecord::kFileName in the data folder the game names
    std::string boardsUrl;             // the match server's board page; empty: the local record

    // From the settings: `player.name` (default `loginName`), `host.store`, `host.link.*`,
    // `match.server` (its board page).
    static DesktopHostOptions fromSettings(const hf::Settings& settings, std::string locale,
                                           const std::string& loginName);
    // A name as the game shows it: control characters dropped, blanks trimmed, at most
    // kNameLength characters; "Player" when nothing is left.
    static std::string shortName(const std::string& name);
    // The board page of a match server at ws://HOST:PORT (http://HOST:PORT/boards) or wss://
    // (https://); empty for any other text (no server, another scheme, a malformed address).
    static std::string boardsAddress(const std::string& matchServer);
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
        // Shares a text: 2 the share sheet opened, 1 it is on the clipboard, 0 neither.
        std::function<int(const std::string&)> share;
        std::function<bool()> openHelp;                    // the how-to-play page shipped with the game
        std::function<void(const std::string&)> saveName;  // keeps the player's name (`player.name`)
    };

    // Delays in seconds, as a phone's native layer takes them.
    static constexpr double kStartDelay = 0.1;         // start-up facts after launch
    static constexpr double kPanelDelay = 0.3;         // versus waiting panel after the button
    static constexpr double kMatchingFailDelay = 3.0;  // no online opponent: the computer plays
    static constexpr double kPurchaseDelay = 1.5;      // a sandbox purchase's confirmation
    static constexpr double kVideoDelay = 2.0;         // a sandbox rewarded video's length
    // Sandbox store prices of the six diamond packs (pack 0 is the video, pack 1 unsold).
    static constexpr const char* kSandboxPrices = "Free|$0.99|$1.99|$4.99|$9.99|$19.99";
    // The how-to-play page in the asset folder.
    static constexpr const char* kHelpPage = "Help/index.html";
    // What the shop says of the sandbox store.
    static constexpr const char* kSandboxNote = "SANDBOX STORE \u2014 no money is ever taken";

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
    // The match server's address from the command line, for its board page (as `match.server`).
    void setMatchServerAddress(const std::string& address);
    const HostRecord& record() const { return *record_; }
    // Answers scheduled and not yet posted.
    std::size_t pendingCount() const { return pending_.size(); }

private:
    enum class Group { Start, Versus, Store, Answer };  // Answer: a request's visible answer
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
    void notice(const std::string& text);
    void openLink(int kind, const char* what);
    void share();
    void help();
    void signIn(const std::string& composedName);
    void showBoards();
    void showAchievements();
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
