#pragma once
// MatchStore: every Redis command of the match server, and its key layout. Redis is the server's
// only state, so any number of servers can run against one Redis, and the two players of a match
// may be connected to different servers.
//
// Keys. Every key of a queue shares the hash tag {queue:N} and every key of a match {match:ID},
// so on Redis Cluster a queue or a match lives in one slot and no script ever crosses slots:
//   hf:{queue:N}:rate    zset  ticket -> win rate  (N: the court, 1 to 6; a ticket's name begins
//                              with the Redis time, ms, its search began)
//   hf:{queue:N}:alive   zset  ticket -> expiry, ms (renewed by the ticket's server every second)
//   hf:{queue:N}:owner   hash  ticket -> "server player"
//   hf:{match:ID}:state  hash  the match: phase, seats, round, clock, scores, flags
//   hf:{match:ID}:log    stream every event of the match, in order (no token ever)
//   hf:{match:ID}:events channel the same events as they are written, to the seats' servers
//   hf:player:ID         hash  an install's identity: the SHA-256 of its token
//   hf:board:KEY         zset  player -> best figure;  hf:board:names  hash player -> shown name
//   hf:server:ID         channel pairing notices for the server ID
// A match's keys expire a while after its last event; a queue's tickets after their server
// stops renewing them (a server that died), so no ticket outlives its connection for long.
//
// On one Redis or a Redis Cluster alike (AsyncRedisClient routes each command to its slot's
// master). The channels are Redis's classic ones: on a cluster a message published on any node
// reaches every node, so the server listens on one node of its choice and moves to another when
// that one goes; what it missed meanwhile it reads from the logs (onResync).

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "server/RedisUrl.h"
#include "server/redis/AsyncRedisClient.h"
#include "server/redis/AsyncRedisSubscriber.h"
#include "server/redis/RedisScript.h"

namespace boost::asio {
class io_context;
}

namespace matchd {

// One event of a match's log.
struct MatchEntry {
    std::string id;  // the stream entry id, "ms-seq": the event's mark
    std::vector<std::pair<std::string, std::string>> fields;
    // The field's text, or empty.
    const std::string& field(const std::string& name) const;
    // The Redis time the event was written, ms (the id's first part).
    long long millis() const;
};

// What a ticket is matched on.
struct Ticket {
    std::string token;   // the ticket's name in the queue, as its join gave it (never shown to any game)
    std::string player;  // the install id of its player
    int court = 0;
    int rate = 0;
    long long waitedMillis = 0;  // how long its search has gone on (a pairing may have fallen through)
};

// A player as the opponent is shown them.
struct Profile {
    std::string name, country;
    int ball = 0, rim = 0, bonus = 0, rate = 0;
    std::string picture;  // PNG bytes, checked; empty when none
};

class MatchStore {
public:
    struct Timing {
        server::RedisTimeouts link;   // each Redis connection's connect and answer limits
        double retrySeconds = 0.5;    // pause before the event connection is made again; checks while Redis is gone
        double outageSeconds = 5;     // a cluster's slot unserved this long (no failover): Redis counts as gone
        int ticketMillis = 4000;          // a ticket not renewed for this long is dropped
        double windowStart = 5;           // win-rate points either side at first
        double windowGrowth = 10;         // more points per second of waiting, up to the whole range
        int revealMillis = 1500;          // both players shown to each other before the start
        int gameMillis = 56000;           // start to the server's end: opening, 45 s clock and slack
        int basketBurst = 8;              // baskets one side may score at once ...
        double basketsPerSecond = 2;      // ... and at this rate after
        int liveMillis = 15 * 60 * 1000;  // a match's keys expire this long after its last event
        int overMillis = 60 * 1000;       // ... once it is over
    };

    struct JoinResult {
        enum class Kind { Waiting, Paired, Gone, Failed } kind = Kind::Failed;
        std::string token;    // the ticket's name in the queue (waiting, paired)
        std::string match;    // when paired
        std::string partner;  // the partner's ticket
        std::string partnerServer;
        int seat = 0;  // this ticket's seat: 0 queued first
    };
    // A store answer of the match scripts: "ok", "over", or a refusal word; Failed when Redis did
    // not answer.
    struct Outcome {
        bool answered = false;
        std::string word;
        std::vector<std::string> extra;
        bool ok() const { return answered && word == "ok"; }
    };
    using OnOutcome = std::function<void(const Outcome&)>;

    MatchStore(boost::asio::io_context& io, const RedisUrl& url, Timing timing, std::string serverId);
    ~MatchStore();

    void start();
    bool up() const;
    // Called when Redis comes back and when it is lost (every answer owed then is Failed).
    void onUp(std::function<void()> f) { onUp_ = std::move(f); }
    void onDown(std::function<void()> f) { onDown_ = std::move(f); }
    // Called when the event connection came back on a cluster (on another node, say): events may
    // have been missed meanwhile, so every watched match's log is read again from its last event.
    void onResync(std::function<void()> f) { onResync_ = std::move(f); }
    // One Redis or a cluster, once known.
    server::AsyncRedisClient::Mode mode() const { return commands_->mode(); }
    const server::AsyncRedisClient::Stats& redisStats() const { return commands_->stats(); }
    const std::string& serverId() const { return serverId_; }
    const Timing& timing() const { return timing_; }

    // --- identities ---
    // The stored token hash of `player`: found (hash), not found (empty, answered), or Failed.
    void tokenHash(const std::string& player, std::function<void(bool answered, const std::string& hash)> done);
    void saveIdentity(const std::string& player, const std::string& hash, std::function<void(bool)> done);

    // --- queues ---
    // Queues `ticket` (join: its name is made of the search's start and `fresh`, random) or tries
    // it again with the window it has grown to (retry): pairs it with the nearest win rate within
    // the wider of the two tickets' windows, oldest first on a tie; never with a ticket of the same
    // player. A retry of a ticket no longer queued gives Gone.
    void join(const Ticket& ticket, const std::string& fresh, const std::string& newMatch, bool retry,
              std::function<void(JoinResult)> done);
    // Takes the ticket out; true when it was still queued (false: paired a moment ago, or gone).
    void cancel(const Ticket& ticket, std::function<void(bool answered, bool wasQueued)> done = {});
    // Keeps this server's queued tickets alive.
    void renew(int court, const std::vector<std::string>& tokens);
    // A pairing notice for another server: its ticket `token` is seat `seat` of `match`.
    void notifyPaired(const std::string& server, const std::string& match, const std::string& token, int seat);
    // This server's pairing notices.
    void onPaired(std::function<void(const std::string& match, const std::string& token, int seat)> f) {
        onPaired_ = std::move(f);
    }

    // --- matches ---
    // Every event of a watched match, as it is written (and after a reconnect of the subscriber,
    // nothing is replayed: read the log). `confirmed` runs once events flow, false when Redis is down.
    void watch(const std::string& match, std::function<void(bool)> confirmed);
    void unwatch(const std::string& match);
    void onEvent(std::function<void(const std::string& match, const MatchEntry&)> f) { onEvent_ = std::move(f); }
    // The log's events after `after` ("" for all), oldest first.
    void readLog(const std::string& match, const std::string& after,
                 std::function<void(bool answered, std::vector<MatchEntry>)> done);

    // Takes `seat` of a match being paired for `player` on this server and writes its profile;
    // once both seats are in, the reveal follows. "over" when the pairing was given up.
    void openSeat(const std::string& match, int seat, const std::string& player, const Profile& profile,
                  OnOutcome done);
    // Gives up a pairing whose other seat never came: "ok" when it was still being paired.
    void unpair(const std::string& match, int missingSeat, OnOutcome done);
    // Starts the first game once the reveal is over (any seat's server may ask; one start).
    void startGame(const std::string& match, OnOutcome done);
    // One basket of `seat`: "ok", or the refusal word (not-playing, round, after-end, order, rate).
    void goal(const std::string& match, int seat, int round, int number, int points, OnOutcome done);
    // `seat`'s clock ran out; the final follows once both have, or at the server's end.
    void endGame(const std::string& match, int seat, int round, int score, OnOutcome done);
    // Ends the game at the server's end if it still runs.
    void finishGame(const std::string& match, OnOutcome done);
    // A rematch request of `seat` after the final; the next game starts once both asked.
    void rematch(const std::string& match, int seat, int round, OnOutcome done);
    // `seat` leaves: the match is over, the other side is told `why`.
    void leave(const std::string& match, int seat, const std::string& why, OnOutcome done);
    // A resumed game takes its seat again: extra = {seat, epoch, phase, round, ms to the server's
    // end}; "none" when `player` has no seat there, "over" when the match is over.
    void attach(const std::string& match, const std::string& player, OnOutcome done);
    // A detached seat that was not resumed (its epoch unchanged) leaves with "gone".
    void abandon(const std::string& match, int seat, int epoch, OnOutcome done);

    // --- leaderboards ---
    void recordBest(const std::string& board, const std::string& player, int value, const std::string& name);
    struct BoardRow {
        std::string name;
        long long score = 0;
    };
    void top(const std::string& board, int count, std::function<void(bool answered, std::vector<BoardRow>)> done);

    // Key names, for tests and tools that look into Redis.
    static std::string queueKey(int court, const char* part);
    static std::string matchKey(const std::string& match, const char* part);

private:
    void matchScript(const server::RedisScript& script, const std::string& match, std::vector<std::string> args,
                     OnOutcome done, bool repeatable = false);
    // A plain command on `key`'s slot.
    void run(std::vector<std::string> args, std::string key, bool repeatable, server::AsyncRedisClient::Done done = {});
    void runScript(const server::RedisScript& script, std::vector<std::string> keys, std::vector<std::string> args,
                   bool repeatable, server::AsyncRedisClient::Done done = {});
    static Outcome outcomeOf(const server::RedisReply& v);

    Timing timing_;
    std::string serverId_;
    std::unique_ptr<server::AsyncRedisClient> commands_;
    std::unique_ptr<server::AsyncRedisSubscriber> events_;
    bool eventsWereUp_ = false;
    std::function<void()> onUp_, onDown_, onResync_;
    std::function<void(const std::string&, const std::string&, int)> onPaired_;
    std::function<void(const std::string&, const MatchEntry&)> onEvent_;
};

}  // namespace matchd
