#pragma once
// AsyncRedisSubscriber: the channels one program listens to, on one connection to one node of a
// Redis (or of a Redis Cluster, where a message published on any node reaches every node). It
// holds its channels: when its connection is lost it connects again after a pause, to the next
// of the nodes it is given (a cluster's other nodes, after a failover), and subscribes to every
// channel again. Messages published while it was away are not replayed: onUp says when to read
// what was missed.

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "server/redis/AsyncRedisLink.h"

namespace server {

class AsyncRedisSubscriber {
public:
    // The nodes to try, in order of preference (asked again at each connect).
    using Nodes = std::function<std::vector<RedisNode>()>;
    using Message = std::function<void(const std::string& channel, const std::string& payload)>;

    AsyncRedisSubscriber(boost::asio::io_context& io, Nodes nodes, RedisLogin login, RedisTimeouts timeouts,
                         double retrySeconds, RedisLogSink log);
    ~AsyncRedisSubscriber();
    AsyncRedisSubscriber(const AsyncRedisSubscriber&) = delete;
    AsyncRedisSubscriber& operator=(const AsyncRedisSubscriber&) = delete;

    void start();
    bool up() const { return link_ && link_->up(); }
    // The node it listens on, while up.
    const RedisNode* node() const { return link_ ? &link_->node() : nullptr; }
    // Called each time the connection comes up (every channel asked for again), and each time it
    // is lost.
    void onUp(std::function<void()> f) { onUp_ = std::move(f); }
    void onDown(std::function<void()> f) { onDown_ = std::move(f); }
    void onMessage(Message m) { onMessage_ = std::move(m); }

    // Holds `channel`; `confirmed` runs once the node has taken the subscription, or with false
    // when the connection is down.
    void subscribe(const std::string& channel, std::function<void(bool)> confirmed = {});
    void unsubscribe(const std::string& channel);
    std::size_t channelCount() const { return channels_.size(); }

    // Drops the connection, as a lost one: it is made again after the pause.
    void reset(const std::string& why);

private:
    void connect();
    void lost();
    void retryLater();
    void pushed(const std::string& kind, const std::string& channel, const std::string& payload);
    void failConfirms();

    boost::asio::io_context& io_;
    Nodes nodes_;
    RedisLogin login_;
    RedisTimeouts timeouts_;
    double retrySeconds_;
    RedisLogSink log_;
    std::unique_ptr<AsyncRedisLink> link_;
    std::size_t next_ = 0;  // the node to try next, into nodes_()
    boost::asio::steady_timer retry_;
    bool started_ = false;
    std::set<std::string> channels_;
    std::multimap<std::string, std::function<void(bool)>> confirming_;
    std::function<void()> onUp_, onDown_;
    Message onMessage_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace server
