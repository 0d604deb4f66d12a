#pragma once
// MatchServerProcess: a real hoopflick-matchd for one test or benchmark, on a free 127.0.0.1 port
// (the server picks it: --listen 127.0.0.1:0, read back from its log), talking to the Redis it is
// given, its log kept in a file of its own. Stopped with the object (SIGTERM), or killed at once.

#include <string>
#include <vector>

#include "support/TempDir.h"

namespace testing_support {

class MatchServerProcess {
public:
    // `redisUrl` as --redis takes it; `extraArgs` go to the server as they are.
    MatchServerProcess(const std::string& redisUrl, std::vector<std::string> extraArgs = {});
    ~MatchServerProcess();
    MatchServerProcess(const MatchServerProcess&) = delete;
    MatchServerProcess& operator=(const MatchServerProcess&) = delete;

    bool available() const { return port_ > 0; }
    const std::string& whyNot() const { return whyNot_; }
    int port() const { return port_; }
    int pid() const { return pid_; }
    // "ws://127.0.0.1:PORT"
    std::string url() const { return "ws://127.0.0.1:" + std::to_string(port_); }
    // Everything the server has logged so far.
    std::string log() const;
    // Waits up to `seconds` for `text` to appear in the log.
    bool waitForLog(const std::string& text, double seconds) const;
    // The server's resident memory now, kB (0 when it is not running).
    long residentKb() const;
    // The server's CPU time so far (user and system), seconds.
    double cpuSeconds() const;
    void stop();
    void kill();

    // Where the hoopflick-matchd binary of this build is.
    static std::string binary();

private:
    TempDir dir_;
    int pid_ = -1;
    int port_ = 0;
    std::string whyNot_;
};

}  // namespace testing_support

// Skips only where redis-server is not installed; an installed one that does not start, or a
// match server that does not, fails.
#define REQUIRE_MATCH_SERVERS(redis, matchd)                        \
    do {                                                            \
        if (!(redis).installed()) GTEST_SKIP() << (redis).whyNot(); \
        ASSERT_TRUE((redis).available()) << (redis).whyNot();       \
        ASSERT_TRUE((matchd).available()) << (matchd).whyNot();     \
    } while (0)
