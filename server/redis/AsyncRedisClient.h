#pragma once
// AsyncRedisClient: the match server's way to Redis on its event loop, one Redis or a Redis
// Cluster behind the same calls, over one AsyncRedisLink per node (made on first use).
// ClusterRouter decides where each command goes and what each answer means; this class sends,
// follows MOVED (reading the map again) and ASK (ASKING first), loads a script a node lacks, and
// while a slot's node is away tries again after a pause, reading the map each time, until the
// cluster has promoted a replica or `outageSeconds` have passed. One Redis has no replica to wait
// for: a command whose node went away there fails at once.
//
// Up and down: up once a node has answered the first map read; down when a command gave up on
// Redis (one Redis gone, or a cluster's slot unserved for `outageSeconds`) or a check found no
// node answering; then the map is read again every `retryPauseSeconds` until one answers.

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "server/redis/AsyncRedisLink.h"
#include "server/redis/ClusterRouter.h"
#include "server/redis/RedisClient.h"
#include "server/redis/RedisCommand.h"

namespace server {

class AsyncRedisClient {
public:
    using Mode = ClusterRouter::Mode;
    using Stats = ClusterRouter::Stats;
    // Always called later, never from inside command(); Failed for no answer.
    using Done = std::function<void(const RedisReply&)>;

    // `seeds`: one node for a single Redis, any of a cluster's nodes for a cluster.
    AsyncRedisClient(boost::asio::io_context& io, std::vector<RedisNode> seeds, RedisClientOptions options);
    ~AsyncRedisClient();
    AsyncRedisClient(const AsyncRedisClient&) = delete;
    AsyncRedisClient& operator=(const AsyncRedisClient&) = delete;

    // Reads the map (one Redis or a cluster) and comes up.
    void start();
    bool up() const { return up_; }
    void onUp(std::function<void()> f) { onUp_ = std::move(f); }
    void onDown(std::function<void()> f) { onDown_ = std::move(f); }
    // Counts as down now (a peer connection found Redis gone) and checks again after the pause.
    void reportDown(const std::string& why);

    void command(RedisCommand command, Done done = {});

    Mode mode() const { return router_.mode(); }
    const Stats& stats() const { return router_.stats(); }
    // The nodes to listen to a cluster's channels on, the ones that answered lately first.
    std::vector<RedisNode> nodes() const { return router_.mapSources(); }
    const RedisClientOptions& options() const { return options_; }

private:
    struct Op;
    using OpPtr = std::shared_ptr<Op>;
    using Clock = std::chrono::steady_clock;

    AsyncRedisLink& linkTo(const RedisNode& node);
    void dispatch(const OpPtr& op);
    void send(const OpPtr& op);
    void handle(const OpPtr& op, const RedisNode& node, RedisDelivery delivery, const RedisReply& reply,
                const std::string& why);
    void later(const OpPtr& op);
    void finish(const OpPtr& op, const RedisReply& reply, bool gaveUp);
    void readMap();
    void askForMap(std::vector<RedisNode> sources, std::size_t index);
    void mapDone(bool taken);
    void setUp(bool up, const std::string& why);
    void checkLater();

    boost::asio::io_context& io_;
    RedisClientOptions options_;
    ClusterRouter router_;
    std::map<RedisNode, std::unique_ptr<AsyncRedisLink>> links_;
    std::vector<OpPtr> afterMap_;  // waiting for the map being read
    std::vector<OpPtr> paused_;    // waiting out the pause
    bool readingMap_ = false;
    boost::asio::steady_timer pause_;
    bool pauseArmed_ = false;
    boost::asio::steady_timer check_;  // while down
    bool checkArmed_ = false;
    bool started_ = false;
    bool up_ = false;
    std::function<void()> onUp_, onDown_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace server
