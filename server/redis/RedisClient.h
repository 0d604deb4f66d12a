#pragma once
// RedisClient: the blocking way to Redis, one Redis or a Redis Cluster behind the same calls,
// over one hiredis connection per node (opened on first use). ClusterRouter decides where each
// command goes and what each answer means (MOVED, ASK, a failover); this class sends and waits,
// pausing between tries while a node is away, until the cluster has promoted its replica or
// `outageSeconds` have passed.
//
// For one thread at a time: a thread that needs Redis keeps a client of its own (a blocking read
// too, as it holds its connection while it waits).

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/redis/ClusterRouter.h"
#include "server/redis/RedisCommand.h"
#include "server/redis/RedisLink.h"
#include "server/redis/RedisLogSink.h"
#include "server/redis/RedisNode.h"
#include "server/redis/RedisReply.h"

namespace server {

class RedisScript;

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
    // While Redis counts as gone (AsyncRedisClient), how often it is asked again.
    double checkSeconds = 0.5;
    RedisLogSink log;  // empty: standard error
};

class RedisClient {
public:
    using Mode = ClusterRouter::Mode;
    using Stats = ClusterRouter::Stats;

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
    Mode mode() const { return router_.mode(); }
    // The node a command on `key` goes to now (reading the map first if none is read yet).
    std::optional<RedisNode> nodeFor(std::string_view key);
    const Stats& stats() const { return router_.stats(); }

private:
    struct Pending;

    void readMap();
    RedisLink& linkTo(const RedisNode& node);
    void sendGroup(const RedisNode& node, std::vector<Pending*>& group, const std::vector<RedisCommand>& commands,
                   std::vector<RedisReply>& replies, std::vector<Pending>& again, bool& pause);

    RedisClientOptions options_;
    ClusterRouter router_;
    std::vector<std::unique_ptr<RedisLink>> links_;
};

}  // namespace server
