#pragma once
// RedisServer: a private redis-server for one test or benchmark, on a free 127.0.0.1 port, without
// persistence, stopped with the object. available() is false (with the reason) when the binary is
// not installed, so a test can skip with a clear message.

#include <string>
#include <vector>

#include "server/redis/RedisReply.h"

namespace testing_support {

class RedisServer {
public:
    // `extraArgs` go to redis-server as they are ("--requirepass", "secret").
    explicit RedisServer(std::vector<std::string> extraArgs = {});
    ~RedisServer();
    RedisServer(const RedisServer&) = delete;
    RedisServer& operator=(const RedisServer&) = delete;

    bool available() const { return pid_ > 0; }
    static bool installed() { return !binary().empty(); }
    const std::string& whyNot() const { return whyNot_; }
    int port() const { return port_; }
    int pid() const { return pid_; }
    // "redis://127.0.0.1:PORT"
    std::string url() const;
    // One command, answered before it returns (for checking what the server holds); Failed when
    // the server does not answer within two seconds.
    server::RedisReply call(const std::vector<std::string>& args, const std::string& password = {}) const;
    // Ends the server at once (SIGKILL), as a crash or a lost host would.
    void kill();
    // Stops it answering (SIGSTOP) and lets it go on (SIGCONT): a hung or overloaded server.
    void pause();
    void resume();

    // Where the redis-server binary is, or empty.
    static std::string binary();

private:
    int pid_ = -1;
    int port_ = 0;
    std::string whyNot_;
};

}  // namespace testing_support
