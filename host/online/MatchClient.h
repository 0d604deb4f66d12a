#pragma once
// MatchClient: the game's client of the match server (hoopflick-matchd), the desktop host's
// MatchService. It turns the game's versus and leaderboard messages into protocol messages and the
// server's messages into the entry-point calls a phone's native layer would make, in one place
// (onServerMessage). It holds the connection (a MatchSocket its owner makes: Beast on the desktop,
// the browser's WebSocket in a page; no network library here), the identity the server issued,
// and the reconnect: a connection lost in a
// match is made again and the match resumed for up to the protocol's resume window. The server
// decides everything else: pairing, the clock, which baskets count and both final scores.
// Everything runs on the game thread; nothing here blocks a frame.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/MatchService.h"
#include "host/online/MatchIdentity.h"
#include "host/online/MatchServerUrl.h"
#include "host/online/MatchSocket.h"
#include "protocol/MatchMessage.h"

namespace host {

struct MatchClientOptions {
    MatchServerUrl server;
    // The game's data folder: the identity file, the opponent's picture written as "oppIcon.png",
    // the player's own "myIconTxt.png" sent with a search. Empty: none of these.
    std::filesystem::path dataDir;
    // The court of the versus match being entered (1 to 6), asked when the stage button's message
    // arrives, since that message does not carry it. Unset or 0: the computer plays.
    std::function<int()> stageKind;
    // Makes the connection (the desktop's BeastMatchSocket, a page's own); required.
    std::function<std::unique_ptr<MatchSocket>()> makeSocket;

    double connectSeconds = 3;                        // a connection not open by then has failed
    double searchSeconds = 30;                        // no opponent within this: the computer plays
    double upgradeWaitSeconds = 1;                    // a search waits this long for the waiting panel's rim and bonus
    double idleSeconds = 30;                          // a connection with nothing to do is closed
    double resumeSeconds = protocol::kResumeSeconds;  // a match whose connection dropped is resumed within this
};

class MatchClient final : public MatchService {
public:
    enum class Phase { Idle, Searching, Paired, Playing };

    explicit MatchClient(MatchClientOptions options);
    ~MatchClient() override;

    void setLocalPlayer(const LocalPlayer& me) override { me_ = me; }
    void onOutbound(const std::string& message) override;
    void poll(double nowSeconds, const Post& post) override;
    void shutdown() override;

    Phase phase() const { return phase_; }
    const std::string& matchId() const { return match_.id; }
    int round() const { return match_.round; }
    bool connected() const { return link_ == Link::Ready; }
    // The last ping's round trip through the server, seconds (negative until its pong is back).
    double lastRoundTrip() const { return roundTrip_; }
    // Sends a ping now (its pong sets lastRoundTrip): the raw round trip of the client's path.
    void ping();

private:
    enum class Link { Closed, Opening, Hello, Ready };
    struct Search {
        int court = 0, rate = 0, ball = 0, rim = 0, bonus = 0;
        double askedAt = 0;
        bool upgradesKnown = false;
        bool sent = false;
    };
    struct Match {
        std::string id;
        std::string lastMark;  // the `at` of the last event handled, for a resume
        int round = 1;
        int baskets = 0;     // this side's baskets sent in this game
        bool ended = false;  // this side's clock ran out in this game
        bool resuming = false;
        double droppedAt = -1;
        double nextAttempt = 0;
        int attempts = 0;
    };

    // The one place where what the server says becomes the game's entry-point calls.
    void onServerMessage(const protocol::MatchMessage& m);
    void onServerPicture(std::string bytes);
    void revealOpponent(const std::string& picture);

    void connect();
    void onOpened();
    void onClosed(const std::string& why);
    void send(const protocol::MatchMessage& m);
    void sendNow(const protocol::MatchMessage& m);
    void sendSearch();
    void endMatch(bool started, const char* why);
    void say(const std::string& object, const std::string& method, std::optional<std::string> text);
    bool busy() const;

    MatchClientOptions options_;
    MatchIdentity identity_;
    LocalPlayer me_;
    std::unique_ptr<MatchSocket> socket_;
    Link link_ = Link::Closed;
    double now_ = 0;  // seconds since the first poll
    double clockBase_ = 0;
    bool clockStarted_ = false;
    double linkSince_ = 0;
    double lastActive_ = 0;
    bool identityRetried_ = false;
    bool reconnectFresh_ = false;
    std::vector<protocol::MatchMessage> outbox_;  // waiting for the welcome
    std::vector<std::string> pictureOut_;         // the picture frame that follows a queued search
    Phase phase_ = Phase::Idle;
    std::optional<Search> search_;
    Match match_;
    std::optional<protocol::MatchMessage> opponent_;  // shown once its picture frame has come
    std::vector<game::HostCall> calls_;
    double pingSentAt_ = -1;
    int pingSeq_ = 0;
    double roundTrip_ = -1;
    bool shut_ = false;
};

}  // namespace host
