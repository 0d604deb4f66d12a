#pragma once
// RedisConnection: one connection to the match server, run by a network thread of its own, so no
// frame ever waits for the network. The game thread queues commands; the thread sends them
// (pipelined), reads the answers and queues them back; dispatch() runs the callbacks on the game
// thread. A lost connection is retried with a pause; commands meanwhile get a Failed reply.

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/online/MatchServerUrl.h"
#include "host/online/RedisReply.h"

struct redisContext;

namespace host {

// Connection timeouts, in seconds.
struct ConnectionTiming {
    double connectSeconds = 1.5;  // a connect attempt gives up after this
    double commandSeconds = 2.0;  // an answer that takes longer counts as a lost connection
    double retrySeconds = 1.0;    // pause between connect attempts
};

class RedisConnection {
public:
    using Callback = std::function<void(const RedisReply&)>;

    explicit RedisConnection(MatchServerUrl server, ConnectionTiming timing = ConnectionTiming());
    ~RedisConnection();
    RedisConnection(const RedisConnection&) = delete;
    RedisConnection& operator=(const RedisConnection&) = delete;

    // Queues one command (binary-safe arguments); `done` runs in a later dispatch().
    void command(std::vector<std::string> args, Callback done = {});
    // Queues a Lua script call: EVALSHA, loading the script first when the server lacks it.
    void script(const std::string& lua, std::vector<std::string> keys, std::vector<std::string> args,
                Callback done = {});
    // Game thread: runs the callbacks of every answer that has arrived. Never waits.
    void dispatch();
    // Waits up to `seconds` for every queued command to be sent and answered (used at shutdown);
    // returns whether the queue emptied in time.
    bool drain(double seconds);
    // Whether the last attempt to talk to the server worked.
    bool connected() const;
    const MatchServerUrl& server() const { return server_; }

private:
    struct Request {
        std::vector<std::string> args;
        std::string lua;  // a script call: args are EVALSHA's, with the SHA slot filled on sending
        Callback done;
    };
    struct Answer {
        Callback done;
        RedisReply reply;
    };

    void run();
    bool ensureConnected();
    void disconnect();
    void sendBatch(std::vector<Request>& batch);
    RedisReply call(const std::vector<std::string>& args);
    RedisReply runScript(Request& request, RedisReply first);

    MatchServerUrl server_;
    ConnectionTiming timing_;
    redisContext* context_ = nullptr;          // network thread only
    double nextAttempt_ = 0;                   // network thread only, steady seconds
    std::map<std::string, std::string> shas_;  // network thread only: script text -> SHA1

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Request> pending_;
    std::deque<Answer> answers_;
    std::size_t inFlight_ = 0;
    bool connected_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace host
