#pragma once
// ClusterRouter: where each Redis command goes and what each answer means, for one Redis or a
// Redis Cluster, with no I/O of its own. A client sends what it says to the nodes it names and
// hands back what came: RedisClient does so blocking; a client on an event loop can do the same
// with callbacks and a timer. It keeps the mode (one Redis or a cluster), the slot map, the
// nodes that failed lately and the counts, and writes the log lines.
//
// The rules: a command goes to the master of its keys' slot (keys of two slots are refused with
// one Redis as with a cluster); MOVED patches the map and asks for it to be read again; ASK
// sends that one command to the named node after ASKING; TRYAGAIN, CLUSTERDOWN, LOADING and
// MASTERDOWN mean "after a pause"; NOSCRIPT loads the script on that node once; a command that
// surely was not sent always goes again, one whose answer was lost only when it is repeatable.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "server/redis/ClusterSlotMap.h"
#include "server/redis/RedisCommand.h"
#include "server/redis/RedisDelivery.h"
#include "server/redis/RedisLogSink.h"
#include "server/redis/RedisNode.h"
#include "server/redis/RedisReply.h"

namespace server {

class ClusterRouter {
public:
    enum class Mode { Unknown, Single, Cluster };
    // Counts since the router was made, for tests and the server's figures.
    struct Stats {
        long long moved = 0;        // MOVED followed
        long long asked = 0;        // ASK followed
        long long mapReads = 0;     // slot maps read (CLUSTER SLOTS answered)
        long long resent = 0;       // commands sent again after their node went away
        long long lostAnswers = 0;  // answers lost with their node, not sent again (they may have run)
        long long failed = 0;       // commands that came back Failed
    };
    // One command on its way.
    struct Route {
        int slot = -1;                 // -1: no key, any node
        std::optional<RedisNode> ask;  // ASK: this node, once, after ASKING
        int redirects = 0;
        std::optional<RedisNode> loadedOn;  // where its script was loaded after a NOSCRIPT
    };
    enum class Next {
        Done,            // the answer is final (Failed when none came)
        Send,            // send it again now, to target()
        SendAfterPause,  // send it again after a pause and a fresh map
        LoadScript,      // SCRIPT LOAD its script on the node that answered, then send it again
    };
    enum class MapAnswer {
        Taken,       // the node gave the map, or said it is one Redis
        AskAnother,  // no use: ask the next of mapSources()
        Refused,     // the login was refused: every node would say the same
    };

    ClusterRouter(std::vector<RedisNode> seeds, int maxRedirects, RedisLogSink log);

    // The route of `command`; nullopt, with `refusal` set, when it may go nowhere (keys of two
    // slots, no arguments).
    std::optional<Route> route(const RedisCommand& command, RedisReply& refusal) const;
    // Where a command goes now; nullptr when no node is known for it (ask for the map first).
    const RedisNode* target(const Route& route) const;

    // Whether the map should be read before sending: none yet, or a MOVED came and the last
    // read is old enough.
    bool wantsMap() const;
    // The nodes to ask for CLUSTER SLOTS (mapQuery()), in order: those of the map, then the seeds;
    // the ones that failed lately last.
    std::vector<RedisNode> mapSources() const;
    MapAnswer takeMap(const RedisNode& node, RedisDelivery delivery, const RedisReply& answer, const std::string& why);

    // What to do with a command whose `reply` came from `node`.
    Next answered(Route& route, const RedisReply& reply, const RedisNode& node, const RedisCommand& command);
    // What to do with a command that got no answer from `node` (Done means it is Failed).
    Next unanswered(Route& route, RedisDelivery delivery, const RedisNode& node, const RedisCommand& command,
                    const std::string& why);
    // What to do with a command target() has no node for (Done means it is Failed).
    Next unrouted(Route& route);
    // `count` commands given up after `seconds` without a node for them: they are Failed.
    void gaveUp(std::size_t count, double seconds);

    // How each exchange with a node went, for the order in which nodes are asked for the map.
    void nodeAnswered(const RedisNode& node);
    void nodeFailed(const RedisNode& node, const std::string& why);
    // Whether a connection to `node` may still be wanted (a node of the map, or a seed).
    bool known(const RedisNode& node) const;

    Mode mode() const { return mode_; }
    const Stats& stats() const { return stats_; }
    void log(RedisLogLevel level, const std::string& line) const { writeRedisLog(log_, level, line); }

    static const std::vector<std::string> kMapQuery;  // CLUSTER SLOTS
    static const std::vector<std::string> kAsking;    // ASKING

private:
    using Clock = std::chrono::steady_clock;

    bool isDown(const RedisNode& node) const;

    std::vector<RedisNode> seeds_;
    int maxRedirects_;
    RedisLogSink log_;
    Mode mode_ = Mode::Unknown;
    RedisNode single_;                   // the node, in Single mode
    std::optional<ClusterSlotMap> map_;  // in Cluster mode
    Clock::time_point mapReadAt_{};
    bool mapStale_ = false;        // a MOVED came since the map was read
    bool refused_ = false;         // the last node asked for the map refused the login
    std::vector<RedisNode> down_;  // nodes that failed lately
    Stats stats_;
};

}  // namespace server
