#pragma once
// AsyncRedisLink: one connection to one Redis node on an io_context: hiredis's async API, its
// socket watched by Asio, so no Redis call ever blocks the loop's thread. It connects when the
// first command comes (the login first in the pipeline), pipelines commands and answers them in
// order, and tells the sender what became of each (RedisDelivery): a command owed an answer when
// the connection failed before it was up was not sent; after that its answer was lost. A
// connection that gives no answer for longer than the command timeout while one is owed is
// closed. It never reconnects by itself: the next command does. AsyncRedisClient keeps one per
// node; AsyncRedisSubscriber one for its channels.

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "server/redis/RedisDelivery.h"
#include "server/redis/RedisLink.h"
#include "server/redis/RedisLogSink.h"
#include "server/redis/RedisNode.h"
#include "server/redis/RedisReply.h"

struct redisAsyncContext;

namespace server {

class AsyncRedisLink {
public:
    // Always called later, never from inside the call that sent the command.
    using Done = std::function<void(RedisDelivery delivery, const RedisReply& reply)>;
    // What a subscribed connection pushes: ("message", channel, payload) or ("subscribe", channel).
    using Push = std::function<void(const std::string& kind, const std::string& channel, const std::string& payload)>;

    AsyncRedisLink(boost::asio::io_context& io, RedisNode node, RedisLogin login, RedisTimeouts timeouts,
                   RedisLogSink log);
    ~AsyncRedisLink();
    AsyncRedisLink(const AsyncRedisLink&) = delete;
    AsyncRedisLink& operator=(const AsyncRedisLink&) = delete;

    const RedisNode& node() const { return node_; }
    // Connected and logged in.
    bool up() const { return up_; }
    bool connecting() const { return context_ != nullptr && !up_; }

    // Sends one command (binary-safe arguments), connecting first when needed.
    void send(const std::vector<std::string>& args, Done done);
    // Subscriber connections: SUBSCRIBE or UNSUBSCRIBE of `channel`; the answers come to `push`.
    void subscription(const char* verb, const std::string& channel);
    void onPush(Push p) { push_ = std::move(p); }
    // Called once the connection is up, and once when it is lost (not after close()).
    void onUp(std::function<void()> f) { onUp_ = std::move(f); }
    void onDown(std::function<void(const std::string& why)> f) { onDown_ = std::move(f); }

    // Drops the connection now; every answer owed is Lost (NotSent before it was up).
    void close(const std::string& why);

private:
    struct Watch;
    struct Pending {
        Done done;
        std::chrono::steady_clock::time_point since;
    };
    static void connected(const redisAsyncContext* ac, int status);
    static void disconnected(const redisAsyncContext* ac, int status);
    static void answered(redisAsyncContext* ac, void* reply, void* privdata);
    static void pushed(redisAsyncContext* ac, void* reply, void* privdata);

    bool connect();
    void becameUp();
    void dropped(const std::string& why, RedisDelivery owed);
    void armClock();
    void checkClock();
    void post(Done done, RedisDelivery delivery, RedisReply reply = {});
    bool write(const std::vector<std::string>& args, Done done);

    boost::asio::io_context& io_;
    RedisNode node_;
    RedisLogin login_;
    RedisTimeouts timeouts_;
    RedisLogSink log_;
    redisAsyncContext* context_ = nullptr;
    std::shared_ptr<Watch> watch_;
    bool up_ = false;
    std::deque<Pending> pending_;  // answers owed, in order
    boost::asio::steady_timer clock_;  // connect and answer deadlines
    bool clockArmed_ = false;
    std::chrono::steady_clock::time_point connectSince_{};
    std::chrono::steady_clock::time_point lastAnswer_{};
    Push push_;
    std::function<void()> onUp_;
    std::function<void(const std::string&)> onDown_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace server
