#pragma once
// RedisMatchService: online versus through a Redis match server. It turns the game's versus
// messages into matchmaking tickets (Matchmaker) and per-match message logs (MatchChannel), and
// the opponent's messages back into the entry-point calls a phone's native layer would make. The
// end of each game is agreed: each side posts its final score when its clock has run out, and the
// game's result opens on both sides' final scores (NativeMultiMsg 510). All its logic runs on the
// game thread in poll(); the network is the connection's own thread.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/MatchService.h"
#include "host/online/MatchChannel.h"
#include "host/online/MatchServerUrl.h"
#include "host/online/Matchmaker.h"
#include "host/online/RedisConnection.h"

namespace host {

class Leaderboard;

struct RedisMatchOptions {
    MatchServerUrl server;
    // The game's data folder: the opponent's picture is written there as "oppIcon.png" and the
    // player's own "myIconTxt.png" is sent from there. Empty: no pictures either way.
    std::filesystem::path dataDir;
    // The court of the versus match being entered (1 to 6), asked when the stage button's message
    // arrives, since that message does not carry it. Unset or 0: no queue, the computer plays.
    std::function<int()> stageKind;
    // The player's leaderboard id; empty: kept in the data folder's "onlinePlayerId.txt".
    std::string playerId;

    double matchSeconds = 30;         // no opponent within this: NativeMatchingFail
    double renewSeconds = 0.25;       // ticket renewal and pairing attempts
    double readSeconds = 0.05;        // match log reads
    double beatSeconds = 1.0;         // heartbeat while in a match
    double silenceSeconds = 6.0;      // an opponent heard from for this long has left
    double startSeconds = 12.0;       // a paired match that has not started by then is given up
    double revealSeconds = 1.5;       // the opponent shown on the waiting panel before the start
    double upgradeWaitSeconds = 1.0;  // how long the identity waits for the rim and bonus message
    double endSilenceSeconds = 2.0;   // after this side's end, an opponent silent this long: settle
    double endWaitSeconds = 8.0;      // after this side's end, the longest wait for the opponent's
    QueueTiming queue;
    ConnectionTiming connection;
};

class RedisMatchService final : public MatchService {
public:
    enum class Phase { Idle, Queued, Paired, Playing };

    explicit RedisMatchService(RedisMatchOptions options);
    ~RedisMatchService() override;

    void setLocalPlayer(const LocalPlayer& me) override;
    void onOutbound(const std::string& message) override;
    void poll(double nowSeconds, const Post& post) override;
    void shutdown() override;

    Phase phase() const;
    // The current match's id, or empty.
    std::string matchId() const;
    // The rematch round of the current match (1 for the first game).
    int round() const;

    static constexpr int kMaxGoals = 1000;  // baskets one side can claim in one game

private:
    struct Queue {
        int kind = 0;
        std::string token;
        double joinedAt = 0;
        double nextRenew = 0;
        bool inFlight = false;
        bool joined = false;
    };
    struct Match;

    void join(int kind);
    void cancelQueue(bool matchingFailed);
    void renewQueue();
    void startMatch(const Matchmaker::Pairing& pairing, int kind, const std::string& token);
    void tickMatch();
    void readMatch();
    void onEntries(bool ok, double issuedAt, const std::vector<MatchChannel::Entry>& entries);
    void leaveMatch();
    void opponentGone(const std::string& why);
    void sendHello();
    void handleHello(const std::map<std::string, std::string>& fields);
    void handleStart();
    void handleGoal(const MatchChannel::Entry& e);
    void handleEnd(const MatchChannel::Entry& e);
    void endOwnGame(long long score);
    void tryAgreeEnd();
    void agreeEnd(int theirs);
    void checkRematch();
    void say(const std::string& object, const std::string& method, std::optional<std::string> text);
    std::string loadPlayerId() const;

    RedisMatchOptions options_;
    std::unique_ptr<RedisConnection> connection_;
    Matchmaker matchmaker_;
    std::unique_ptr<Leaderboard> leaderboard_;
    LocalPlayer me_;
    int winRate_ = 0, ball_ = 0, rim_ = 0, bonus_ = 0;
    bool upgradesKnown_ = false;
    std::optional<Queue> queue_;
    std::unique_ptr<Match> match_;
    unsigned generation_ = 0;  // bumped whenever a queue or match is left: late answers are dropped
    double now_ = 0;
    bool shut_ = false;
    std::vector<game::HostCall> outbox_;
};

}  // namespace host
