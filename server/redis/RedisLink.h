#pragma once
// RedisLink: one connection to one Redis node through hiredis: blocking calls with timeouts, the
// login sent on each connect, pipelined exchanges. It tells a command that was certainly not sent
// (connection refused, or found closed by the node before sending) from one whose answer was lost,
// so the caller knows what it may send again. One thread at a time.

#include <string>
#include <vector>

#include "server/redis/RedisDelivery.h"
#include "server/redis/RedisNode.h"
#include "server/redis/RedisReply.h"

struct redisContext;

namespace server {

// The login every node asks for; an empty password sends none. Never logged.
struct RedisLogin {
    std::string user;  // empty: the default user
    std::string password;
};

// Connection timeouts, in seconds.
struct RedisTimeouts {
    double connectSeconds = 1.0;  // a connect attempt gives up after this
    double commandSeconds = 2.0;  // an answer that takes longer counts as lost (plus a command's own wait)
};

class RedisLink {
public:
    RedisLink(RedisNode node, RedisLogin login, RedisTimeouts timeouts);
    ~RedisLink();
    RedisLink(const RedisLink&) = delete;
    RedisLink& operator=(const RedisLink&) = delete;

    // Sends `commands` in one write and reads their answers in order into `replies` (the answers
    // that came; all of them when Answered). Connects first when needed. `waitSeconds` is added to
    // the command timeout (blocking commands).
    RedisDelivery exchange(const std::vector<const std::vector<std::string>*>& commands,
                           std::vector<RedisReply>& replies, double waitSeconds = 0);
    // One command; Failed for anything but an answer.
    RedisReply call(const std::vector<std::string>& args);

    const RedisNode& node() const { return node_; }
    bool connected() const { return context_ != nullptr; }
    // Why the last exchange failed, for log lines (never the password).
    const std::string& lastError() const { return lastError_; }
    void close();

private:
    RedisDelivery connect();
    bool closedByPeer() const;
    void setCommandTimeout(double waitSeconds);

    RedisNode node_;
    RedisLogin login_;
    RedisTimeouts timeouts_;
    redisContext* context_ = nullptr;
    double timeoutSet_ = -1;  // the command timeout in force on context_, seconds
    std::string lastError_;
};

}  // namespace server
