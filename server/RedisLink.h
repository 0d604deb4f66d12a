#pragma once
// RedisLink: one asynchronous connection to Redis on the server's io_context: hiredis's async API,
// its socket watched by Asio, so no Redis call ever blocks the server's one thread. Commands are
// pipelined and answered in order. A connection that drops, or gives no answer for longer than
// Timing::commandSeconds while one is owed, is closed (every waiting command is answered Failed)
// and made again after a pause. A link made as a subscriber carries SUBSCRIBE and its messages only,
// and subscribes again to every channel it holds whenever it reconnects. Only MatchStore uses it.

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "server/RedisScript.h"
#include "server/RedisUrl.h"
#include "server/RedisValue.h"

struct redisAsyncContext;

namespace matchd {

class RedisLink {
public:
    struct Timing {
        double connectSeconds = 1.0;  // a connect attempt gives up after this
        double commandSeconds = 1.0;  // an answer slower than this counts as a lost connection
        double retrySeconds = 0.5;    // pause before connecting again
    };
    using Done = std::function<void(const RedisValue&)>;
    // A message on a subscribed channel.
    using Message = std::function<void(const std::string& channel, const std::string& payload)>;

    RedisLink(boost::asio::io_context& io, RedisUrl url, Timing timing, std::string name, bool subscriber);
    ~RedisLink();
    RedisLink(const RedisLink&) = delete;
    RedisLink& operator=(const RedisLink&) = delete;

    // Starts connecting (and keeps reconnecting until destroyed).
    void start();
    // Whether the connection is up (and logged in).
    bool up() const { return up_; }
    // Called each time the connection comes up, and each time it is lost.
    void onUp(std::function<void()> f) { onUp_ = std::move(f); }
    void onDown(std::function<void()> f) { onDown_ = std::move(f); }

    // One command (binary-safe arguments); `done` is always called, later, never from inside this
    // call: with the answer, or Failed when the link is down or goes down first.
    void command(std::vector<std::string> args, Done done = {});
    // EVALSHA of the script, falling back to EVAL when the server does not hold it yet.
    void script(const RedisScript& script, std::vector<std::string> keys, std::vector<std::string> args,
                Done done = {});

    // Subscriber links: holds `channel` (subscribing now when up, and after every reconnect);
    // `confirmed` runs once the server has taken this subscription, or with false when the link is
    // down. Messages go to the handler of onMessage.
    void subscribe(const std::string& channel, std::function<void(bool)> confirmed = {});
    void unsubscribe(const std::string& channel);
    void onMessage(Message m) { onMessage_ = std::move(m); }
    std::size_t channelCount() const { return channels_.size(); }

    // Drops the connection at once, as a lost one (used when a peer link found Redis gone).
    void reset(const std::string& why);

private:
    struct Watch;
    struct Pending {
        Done done;
        std::chrono::steady_clock::time_point since;
    };
    static void connected(const redisAsyncContext* ac, int status);
    static void disconnected(const redisAsyncContext* ac, int status);
    static void answered(redisAsyncContext* ac, void* reply, void* privdata);
    static void published(redisAsyncContext* ac, void* reply, void* privdata);

    void connect();
    void lost(const std::string& why);
    void retryLater();
    void armClock();
    void checkClock();
    void fail(Done done);
    bool send(const std::vector<std::string>& args, Done done);
    void sendSubscribe(const char* verb, const std::string& channel);

    boost::asio::io_context& io_;
    RedisUrl url_;
    Timing timing_;
    std::string name_;
    bool subscriber_;
    redisAsyncContext* context_ = nullptr;
    std::shared_ptr<Watch> watch_;
    bool up_ = false;
    bool stopping_ = false;
    std::deque<Pending> pending_;  // answers owed, in order
    boost::asio::steady_timer retry_;
    boost::asio::steady_timer clock_;  // connect and answer deadlines
    bool clockArmed_ = false;
    std::chrono::steady_clock::time_point connectSince_{};
    std::chrono::steady_clock::time_point lastAnswer_{};
    std::set<std::string> channels_;
    std::multimap<std::string, std::function<void(bool)>> confirming_;
    std::function<void()> onUp_, onDown_;
    Message onMessage_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace matchd
