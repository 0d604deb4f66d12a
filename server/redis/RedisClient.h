#pragma once
// RedisClient: the match server's way to Redis, one Redis or a Redis Cluster behind the same calls.
// It asks a seed node for CLUSTER SLOTS: a cluster's answer gives the slot map, and each command
// goes to the master that owns its keys' slot; a single Redis (cluster support disabled) gets
// every command. It follows MOVED (reading the map again) and ASK (ASKING first, map unchanged),
// and when a node goes away it asks the others for the map and tries again, pausing in between,
// until the cluster has promoted the node's replica or `outageSeconds` have passed.
//
// Blocking, and for one thread at a time: a thread that needs Redis keeps a client of its own
// (a blocking read too, as it holds its connection). Connections, one per node, open on first use.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/redis/ClusterSlotMap.h"
#include "server/redis/RedisCommand.h"
#include "server/redis/RedisLink.h"
#include "server/redis/RedisNode.h"
#include "server/redis/RedisReply.h"

namespace server {

class RedisScript;

enum class RedisLogLevel { Debug, Info, Warn, Error };
// Takes the client's log lines (never a password), so a program puts them with its own.
using RedisLogSink = std::function<void(RedisLogLevel level, const std::string& line)>;

struct RedisClientOptions {
    RedisLogin login;  // the same on every node
    RedisTimeouts timeouts;
    // How long a command keeps trying a slot whose node went away before it comes back Failed:
    // enough for the cluster to fail the node over (cluster-node-timeout plus about a second).
    double outageSeconds = 5.0;
    // The pause between tries meanwhile, and after TRYAGAIN, CLUSTERDOWN or LOADING.
    double retryPauseSeconds = 0.05;
    // MOVED and ASK followed for one command; past that its last redirection is its answer.
    int maxRedirects = 16;
    // Empty: "[level] redis: line" on standard error.
    RedisLogSink log;
};

class RedisClient {
public:
    enum class Mode { Unknown, Single, Cluster };
    // Counts since the client was made, for tests and the server's figures.
    struct Stats {
        long long moved = 0;        // MOVED followed
        long long asked = 0;        // ASK followed
        long long mapReads = 0;     // slot maps read (CLUSTER SLOTS answered)
        long long resent = 0;       // commands sent again after their node went away
        long long lostAnswers = 0;  // answers lost with their node, not sent again (they may have run)
        long long failed = 0;       // commands that came back Failed
    };

    // `seeds`: one node for a single Redis, any of a cluster's nodes for a cluster.
    explicit RedisClient(std::vector<RedisNode> seeds, RedisClientOptions options = {});
    ~RedisClient();
    RedisClient(const RedisClient&) = delete;
    RedisClient& operator=(const RedisClient&) = delete;

    RedisReply run(const RedisCommand& command);
    // Sends the commands with one write per node and gives their answers in the same order.
    // Commands on one key are sent in the order given; when one must be sent again (a
    // redirection, a failover) those after it may have run already, so a caller that needs
    // strict order across a failover puts them in one script or in calls of their own.
    std::vector<RedisReply> pipeline(const std::vector<RedisCommand>& commands);
    // The command that runs `script` by EVALSHA on `keys` (one slot) with `args`; set its
    // `repeatable` when running the script twice does no harm.
    static RedisCommand scriptCommand(const RedisScript& script, std::vector<std::string> keys,
                                      std::vector<std::string> args);
    RedisReply runScript(const RedisScript& script, std::vector<std::string> keys, std::vector<std::string> args);

    // Single or Cluster once a node has answered; Unknown before.
    Mode mode() const { return mode_; }
    // The node a command on `key` goes to now (reading the map first if none is read yet).
    std::optional<RedisNode> nodeFor(std::string_view key);
    const Stats& stats() const { return stats_; }

private:
    struct Pending;
    using Clock = std::chrono::steady_clock;

    bool readMap();
    const RedisNode* target(const Pending& p) const;
    RedisLink& linkTo(const RedisNode& node);
    void sendGroup(const RedisNode& node, std::vector<Pending*>& group, const std::vector<RedisCommand>& commands,
                   std::vector<RedisReply>& replies, std::vector<Pending>& again, bool& pause);
    // What `reply` from `link` means for `p`: its final answer, or nullopt to send it again
    // (`pause` set when that should wait a little).
    std::optional<RedisReply> settle(Pending& p, RedisReply reply, RedisLink& link, const RedisCommand& command,
                                     bool& pause);
    void nodeDown(const RedisNode& node, const std::string& why);
    void log(RedisLogLevel level, const std::string& line) const;

    std::vector<RedisNode> seeds_;
    RedisClientOptions options_;
    Mode mode_ = Mode::Unknown;
    RedisNode single_;                   // the node, in Single mode
    std::optional<ClusterSlotMap> map_;  // in Cluster mode
    Clock::time_point mapReadAt_{};
    bool mapStale_ = false;  // a MOVED came since the map was read
    bool refused_ = false;   // the last node asked for the map refused our login
    std::vector<std::unique_ptr<RedisLink>> links_;
    std::vector<RedisNode> down_;  // nodes that failed lately: asked for the map last
    Stats stats_;
};

}  // namespace server
