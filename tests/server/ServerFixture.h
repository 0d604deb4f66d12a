#pragma once
// Helpers for the match server's tests: a private redis-server and a real hoopflick-matchd with
// quick timings, and an honest player driven by hand over the tests' own WebSocket client.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "support/MatchServerProcess.h"
#include "support/RawWebSocket.h"
#include "support/RedisServer.h"

namespace server_test {

// A game lasts well under four seconds; a dropped seat waits a second and a half.
inline std::vector<std::string> quickArgs() {
    return {"--reveal-seconds",    "0.2", "--opening-seconds",       "0.5", "--match-seconds",     "2",
            "--end-slack-seconds", "0.5", "--resume-seconds",        "1.5", "--pair-seconds",      "1",
            "--retry-seconds",     "0.1", "--ticket-seconds",        "2",   "--handshake-seconds", "1",
            "--idle-seconds",      "3",   "--redis-timeout-seconds", "0.5"};
}

inline std::vector<std::string> with(std::vector<std::string> args, std::vector<std::string> more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// One player of the tests: connected, with the identity the server issued.
struct Player : testing_support::RawWebSocket {
    nlohmann::json identity;  // the welcome: id, token
    nlohmann::json opponent;  // as the server showed them
    std::string match;
    int seat = -1;

    // Connects and says hello (with `id`/`token` to come back as that install).
    bool join(int port, const std::string& id = {}, const std::string& token = {}) {
        if (!connect(port)) return false;
        auto w = hello(id, token);
        if (!w) return false;
        identity = *w;
        if (!token.empty()) identity["token"] = token;
        return true;
    }
    bool search(int court, int rate, const std::string& name = "Kim", const std::string& country = "kr") {
        return send({{"t", "search"},
                     {"court", court},
                     {"rate", rate},
                     {"ball", 1},
                     {"rim", 2},
                     {"bonus", 3},
                     {"name", name},
                     {"country", country},
                     {"pic", 0}});
    }
    // Waits for the opponent and the start of the first game.
    bool paired(double seconds = 5) {
        auto o = next("opponent", seconds);
        if (!o) return false;
        opponent = *o;
        match = (*o)["match"];
        return next("start", seconds).has_value();
    }
    bool goal(int n, int pts, int round = 1) { return send({{"t", "goal"}, {"n", n}, {"pts", pts}, {"round", round}}); }
    bool end(int score, int round = 1) { return send({{"t", "end"}, {"score", score}, {"round", round}}); }
};

// a (Alice, queued first) and b (Bob) join the servers at their ports, meet on `court` and start.
inline bool pairUp(Player& a, int aPort, Player& b, int bPort, int court = 1) {
    return a.join(aPort) && b.join(bPort) && a.search(court, 50, "Alice", "us") && a.next("waiting").has_value() &&
           b.search(court, 50, "Bob", "kr") && a.paired() && b.paired() && a.match == b.match;
}

}  // namespace server_test
