#pragma once
// RedisCluster: a real Redis Cluster for one test or benchmark: scripts/cluster's three masters
// and three replicas on free 127.0.0.1 ports, in a temporary folder, stopped with the object (or
// by the script's watcher when the test process dies first). It kills a node as a crash would,
// and moves slots between masters: by redis-cli --cluster reshard, or one slot in steps for a
// migration caught halfway. available() is false (with the reason) when it could not start.

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "server/redis/RedisNode.h"
#include "server/redis/RedisReply.h"
#include "support/TempDir.h"

namespace testing_support {

class RedisCluster {
public:
    struct Options {
        int nodeTimeoutMs = 1000;  // cluster-node-timeout: a killed master fails over in about 2 s
        std::string password;      // empty: the nodes ask for none
    };
    // One node as CLUSTER NODES shows it.
    struct Node {
        std::string id;
        server::RedisNode address;
        bool master = false;
        bool failing = false;                    // flagged fail or pfail by the node asked
        std::string masterId;                    // a replica's master
        std::vector<std::pair<int, int>> slots;  // a master's slot ranges, both ends included

        bool serves(int slot) const;
        int slotCount() const;
    };

    RedisCluster() : RedisCluster(Options{}) {}
    explicit RedisCluster(Options options);
    ~RedisCluster();
    RedisCluster(const RedisCluster&) = delete;
    RedisCluster& operator=(const RedisCluster&) = delete;

    bool available() const { return started_; }
    // Whether redis-server and redis-cli are there at all (a test skips without them).
    static bool installed();
    const std::string& whyNot() const { return whyNot_; }
    // Every node's address, as the script wrote them.
    const std::vector<server::RedisNode>& seeds() const { return seeds_; }
    const std::string& password() const { return options_.password; }
    const std::filesystem::path& folder() const { return dir_.path(); }

    // The cluster as a live node sees it now; empty when no node answers.
    std::vector<Node> nodes() const;
    std::vector<Node> masters() const;
    std::optional<Node> ownerOf(int slot) const;
    std::optional<Node> replicaOf(const Node& master) const;
    // One command to one node, answered before it returns (Failed when the node is away).
    server::RedisReply call(const server::RedisNode& node, const std::vector<std::string>& args) const;

    // Kills the node with SIGKILL, as a crash would; returns once its port is closed.
    bool kill(const server::RedisNode& node);
    // Waits up to `seconds` for `node` to serve as a master (its replica promoted); whether it did.
    bool waitUntilMaster(const server::RedisNode& node, double seconds) const;
    // Moves `count` slots from master `from` to master `to` with redis-cli --cluster reshard, keys
    // and all; returns once every master agrees on the new map.
    bool reshard(const Node& from, const Node& to, int count);
    // A migration of one slot in steps: `to` importing and `from` migrating it; some of its keys
    // moved (MIGRATE); then the slot given to `to` on every master.
    bool beginMigration(int slot, const Node& from, const Node& to);
    bool migrateKeys(const Node& from, const Node& to, const std::vector<std::string>& keys);
    bool finishMigration(int slot, const Node& to);

private:
    bool runTool(const std::vector<std::string>& argv, const std::string& logName);
    bool allMastersAgree(double seconds) const;

    TempDir dir_;
    Options options_;
    std::vector<server::RedisNode> seeds_;
    std::string whyNot_;
    bool started_ = false;
};

}  // namespace testing_support

// In a test on a cluster: skips where Redis is not installed, fails where the cluster did not start.
#define REQUIRE_CLUSTER(cluster)                                                              \
    do {                                                                                      \
        if (!testing_support::RedisCluster::installed()) GTEST_SKIP() << (cluster).whyNot(); \
        ASSERT_TRUE((cluster).available()) << (cluster).whyNot();                             \
    } while (0)
