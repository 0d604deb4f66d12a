#pragma once
// Matchmaker: the ticket queues on the match server, one per stage kind. Joining, renewing and
// pairing are one Lua script run atomically by the server, so two players are never both paired
// with a third and nobody is paired with themself; cancelling is another. A queue's keys share
// one hash tag ({queue:N}), so each queue lives in one Redis Cluster slot.

#include <functional>
#include <string>

namespace host {

class RedisConnection;
struct RedisReply;

// How long tickets live and how fast the win-rate window widens.
struct QueueTiming {
    int ticketMilliseconds = 3000;    // a ticket not renewed for this long leaves the queue
    int pairingMilliseconds = 30000;  // a pairing its player never collects is dropped
    double windowStart = 5;           // win-rate points either side at first
    double windowGrowth = 10;         // more points per second of waiting (up to the whole range)
};

class Matchmaker {
public:
    // Who a ticket was paired with: the match, this side's role (0 opens the match) and the token
    // the opponent signs its match messages with.
    struct Pairing {
        std::string matchId;
        int role = 0;
        std::string opponentToken;
    };
    struct Result {
        enum class Kind { Waiting, Paired, Gone, Cancelled, Failed };
        Kind kind = Kind::Failed;
        Pairing pairing;  // when Paired
    };
    using Done = std::function<void(const Result&)>;

    Matchmaker(RedisConnection& connection, QueueTiming timing) : connection_(connection), timing_(timing) {}

    // Joins (join true) or renews the ticket `token` in the queue of `stageKind`, then tries to pair
    // it with the nearest win rate within a window that widens with `waitedSeconds`. A renewal of a
    // ticket that expired or was cancelled gives Gone.
    void renew(int stageKind, const std::string& token, int winRate, double waitedSeconds, bool join, Done done);
    // Takes the ticket out of its queue. Gives Paired instead when the server had already paired it
    // (the caller then owes that match a leave message).
    void cancel(int stageKind, const std::string& token, Done done);

    // The window for a wait, in win-rate points.
    double window(double waitedSeconds) const;
    // The key of one part of a queue: "hf:{queue:3}:byrate".
    static std::string queueKey(int stageKind, const char* part);
    // A fresh ticket token: 16 random lowercase hex digits.
    static std::string newToken();
    // Whether a text is a token as newToken() makes them.
    static bool isToken(const std::string& text);

private:
    static Result parse(const RedisReply& reply);
    RedisConnection& connection_;
    QueueTiming timing_;
};

}  // namespace host
