#pragma once
// LoadCrowd: simulated players on running match servers, over ManyClients (bare protocol
// speakers, no game behind them). Each one searches, plays its match with baskets at a real
// player's rate (one every few seconds, 2 or 3 points), ends when its clock would, leaves after
// the final, and searches again after a pause, until the run's time is up. It measures what a
// player feels: pairings a second and a basket's time from one side's send to the other side's
// arrival (both sides are in this process, so one clock times both), beside its floor from the
// same seconds: a ping's round trip to the same server (client, server, client, no Redis).

#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ManyClients.h"

class LoadCrowd {
public:
    struct Options {
        double playSeconds = 49;     // from the start to this side's end: the opening (about 4 s) and a 45 s clock
        double basketSeconds = 4;    // a basket every this many seconds on average (a real player's pace)
        double leaveSeconds = 2;     // from the final to the next search
        double arrivalSeconds = 5;   // the first searches spread over this
        unsigned seed = 1;
    };
    struct Figures {
        long long pairings = 0;  // matches started (both sides told)
        long long finals = 0;    // matches that reached their final (counted once per match)
        long long baskets = 0;   // baskets that reached the other side
        long long refused = 0, noMatch = 0, left = 0;
        std::map<std::string, long long> refusals;  // "kind:why" -> count
        std::vector<double> basketMs;  // each basket's time to the other side
        std::vector<double> pingMs;    // each ping's round trip, sent beside a basket
    };

    LoadCrowd(ManyClients& clients, Options options);
    ~LoadCrowd();

    // The handler to give ManyClients.
    void onMessage(std::size_t client, const nlohmann::json& message);
    // Starts every client's first search (spread over the arrival time).
    void start();
    // Stops sending new searches and baskets.
    void stop() { stopped_ = true; }

    const Figures& figures() const { return figures_; }
    // Clients in a match that has started now.
    std::size_t playing() const { return playing_; }

private:
    struct Player;
    void search(std::size_t client);
    void searchAfter(std::size_t client, double seconds);
    void nextBasket(std::size_t client);
    void after(std::size_t client, double seconds, void (LoadCrowd::*step)(std::size_t));
    void endGame(std::size_t client);
    double jitter(double mean);

    ManyClients& clients_;
    Options options_;
    std::vector<std::unique_ptr<Player>> players_;
    std::map<std::string, std::chrono::steady_clock::time_point> sent_;  // "match:first:n" -> when sent
    std::map<std::pair<std::size_t, int>, std::chrono::steady_clock::time_point> pinged_;  // (client, seq)
    int pingSeq_ = 0;
    std::mt19937 random_;
    Figures figures_;
    std::size_t playing_ = 0;
    bool stopped_ = false;
    // Timers that had fired before the crowd went may still run from the loop: they find this false.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
