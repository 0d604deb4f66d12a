// The match server's figures, a real hoopflick-matchd on a private redis-server, both on this
// machine and reached over loopback: pairings per second and Redis server time per pairing with
// 10, 1,000 and 10,000 players searching at once; a basket's way from one game's client to the
// other's beside the raw round trip of the same path; the server's CPU per match and its memory
// per connection. Printed, never asserted. Left out: the games themselves (the crowd is bare
// protocol speakers, ManyClients; the round trip uses the game's real client, MatchClient, polled
// without frames, so a frame's wait comes on top of it in a game).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <boost/asio/io_context.hpp>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "ManyClients.h"
#include "game/host/HostCall.h"
#include "host/online/BeastMatchSocket.h"
#include "host/online/MatchClient.h"
#include "server/MatchStore.h"
#include "server/Secrets.h"
#include "support/MatchServerProcess.h"
#include "support/RedisServer.h"

namespace {

using testing_support::MatchServerProcess;
using testing_support::RedisServer;

double seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Redis's own time so far (INFO commandstats), microseconds, in the commands the server sends it:
// its scripts (which hold the commands they call: those are counted in their own rows as well,
// and left out here), log reads and subscriptions.
double redisMicros(const RedisServer& redis, const std::vector<std::string>& commands = {"eval", "evalsha", "xrange",
                                                                                         "subscribe", "unsubscribe"}) {
    const std::string info = redis.call({"INFO", "commandstats"}).text;
    double total = 0;
    for (const std::string& c : commands) {
        const std::string row = "cmdstat_" + c + ":";
        const auto at = info.find(row);
        if (at == std::string::npos) continue;
        const auto usec = info.find("usec=", at);
        if (usec != std::string::npos) total += std::strtod(info.c_str() + usec + 5, nullptr);
    }
    return total;
}

// Redis's CPU so far (INFO cpu, user and system), seconds.
double redisCpu(const RedisServer& redis) {
    const std::string info = redis.call({"INFO", "cpu"}).text;
    double total = 0;
    for (const char* key : {"used_cpu_user:", "used_cpu_sys:"})
        if (auto at = info.find(key); at != std::string::npos)
            total += std::strtod(info.c_str() + at + std::strlen(key), nullptr);
    return total;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

struct Servers {
    RedisServer redis;
    std::unique_ptr<MatchServerProcess> matchd;
    explicit Servers(std::vector<std::string> args) {
        if (redis.available()) matchd = std::make_unique<MatchServerProcess>(redis.url(), std::move(args));
    }
    bool ok(benchmark::State& state) {
        if (!redis.available()) {
            state.SkipWithError(redis.whyNot().c_str());
            return false;
        }
        if (!matchd->available()) {
            state.SkipWithError(matchd->whyNot().c_str());
            return false;
        }
        return true;
    }
};

// A crowd player's search message.
nlohmann::json searchOn(int court, int rate) {
    return {{"t", "search"}, {"court", court},  {"rate", rate},    {"ball", 0}, {"rim", 0},
            {"bonus", 0},    {"name", "Bench"}, {"country", "us"}, {"pic", 0}};
}

// The server's limits opened for a crowd from one address.
std::vector<std::string> crowdArgs() {
    return {"--max-per-address",    "20000", "--max-connections",     "20000",  "--reveal-seconds", "0",
            "--opening-seconds",    "0",     "--match-seconds",       "600",    "--basket-burst",   "1000",
            "--baskets-per-second", "1000",  "--messages-per-second", "100000", "--message-burst",  "100000",
            "--idle-seconds",       "600"};
}

}  // namespace

// N players search on one court at once through the server, win rates spread over the whole
// range; pairings a second until 95% have their opponent (the last few wait for their windows to
// widen: seconds_to_pair_all), and what Redis spent per pairing on the way: the queue (joins,
// retries, renewals) and the match set-up (both seats, the reveal, the log read, subscriptions).
static void BM_Pairing(benchmark::State& state) {
    const auto players = static_cast<std::size_t>(state.range(0));
    Servers servers(crowdArgs());
    if (!servers.ok(state)) return;
    std::vector<double> rates, micros, allSeconds;
    for (auto _ : state) {
        std::size_t paired = 0;
        ManyClients crowd([&](std::size_t, const nlohmann::json& m) {
            if (m.value("t", "") == "opponent") ++paired;
        });
        if (!crowd.open(servers.matchd->port(), players, 60)) {
            state.SkipWithError("the crowd could not connect");
            return;
        }
        const double before = redisMicros(servers.redis);
        const double start = seconds();
        for (std::size_t i = 0; i < players; ++i) crowd.send(i, searchOn(1, static_cast<int>((i * 37) % 101)));
        // Most pair as they join; the last few wait for their windows to reach each other.
        const std::size_t want = players - players % 2, most = want * 95 / 100;
        if (!crowd.runUntil([&] { return paired >= most; }, 60)) {
            state.SkipWithError("95% of the players were not paired within a minute");
            return;
        }
        const double took = seconds() - start;
        if (!crowd.runUntil([&] { return paired >= want; }, 60)) {
            state.SkipWithError("not every player was paired within a minute");
            return;
        }
        allSeconds.push_back(seconds() - start);
        state.SetIterationTime(took);
        const double pairings = static_cast<double>(want) / 2;
        rates.push_back(static_cast<double>(most) / 2 / took);
        micros.push_back((redisMicros(servers.redis) - before) / pairings);
        crowd.closeAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        servers.redis.call({"FLUSHALL"});
    }
    state.counters["pairings_per_s"] = median(rates);
    state.counters["pairings_per_s_min"] = *std::min_element(rates.begin(), rates.end());
    state.counters["pairings_per_s_max"] = *std::max_element(rates.begin(), rates.end());
    state.counters["redis_us_per_pairing"] = median(micros);
    state.counters["redis_us_min"] = *std::min_element(micros.begin(), micros.end());
    state.counters["redis_us_max"] = *std::max_element(micros.begin(), micros.end());
    state.counters["seconds_to_pair_all"] = median(allSeconds);
}
BENCHMARK(BM_Pairing)->Arg(10)->Arg(1000)->Arg(10000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// The queue alone, through the server's own store class and scripts: N tickets wait on one court
// (one player's, so they never pair with each other; rates over the whole range), then 1,000
// players (5 with 10 waiting) arrive one after the other and each is paired with the nearest
// waiting ticket. Redis's time in the queue's script per pairing (INFO commandstats), and
// pairings a second through one connection.
static void BM_QueuePairing(benchmark::State& state) {
    const auto waiting = static_cast<std::size_t>(state.range(0));
    const std::size_t arrivals = std::min<std::size_t>(1000, waiting / 2);
    RedisServer redis;
    if (!redis.available()) {
        state.SkipWithError(redis.whyNot().c_str());
        return;
    }
    boost::asio::io_context io;
    matchd::RedisUrl url{"127.0.0.1", redis.port(), "", "", {}};
    matchd::MatchStore store(io, url, matchd::MatchStore::Timing{}, "bench");
    store.start();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!store.up() && std::chrono::steady_clock::now() < until) io.run_for(std::chrono::milliseconds(5));
    if (!store.up()) {
        state.SkipWithError("the store did not connect");
        return;
    }
    auto joinAll = [&](std::size_t count, const std::function<matchd::Ticket(std::size_t)>& ticket,
                       std::size_t& paired) {
        std::size_t answered = 0;
        for (std::size_t i = 0; i < count; ++i)
            store.join(ticket(i), matchd::Secrets::randomHex(16), matchd::Secrets::newMatchId(), false,
                       [&](const matchd::MatchStore::JoinResult& r) {
                           ++answered;
                           paired += r.kind == matchd::MatchStore::JoinResult::Kind::Paired;
                       });
        while (answered < count) io.run_for(std::chrono::milliseconds(1));
    };
    std::vector<double> micros, rates;
    for (auto _ : state) {
        redis.call({"FLUSHALL"});
        std::size_t ignored = 0;
        joinAll(
            waiting,
            [](std::size_t i) {
                matchd::Ticket t;
                t.player = "backlog";
                t.court = 1;
                t.rate = static_cast<int>((i * 37) % 101);
                return t;
            },
            ignored);
        const double before = redisMicros(redis, {"evalsha", "eval"});
        std::size_t paired = 0;
        const double start = seconds();
        joinAll(
            arrivals,
            [waiting](std::size_t i) {
                // The rate of a waiting ticket: every arrival has someone within its first window.
                matchd::Ticket t;
                t.player = "arrival" + std::to_string(i);
                t.court = 1;
                t.rate = static_cast<int>(((2 * i) % waiting * 37) % 101);
                return t;
            },
            paired);
        const double took = seconds() - start;
        state.SetIterationTime(took);
        micros.push_back((redisMicros(redis, {"evalsha", "eval"}) - before) /
                         static_cast<double>(std::max<std::size_t>(paired, 1)));
        rates.push_back(static_cast<double>(paired) / took);
        if (paired != arrivals) state.SkipWithError("an arrival found no one waiting");
    }
    state.counters["redis_us_per_pairing"] = median(micros);
    state.counters["redis_us_min"] = *std::min_element(micros.begin(), micros.end());
    state.counters["redis_us_max"] = *std::max_element(micros.begin(), micros.end());
    state.counters["pairings_per_s"] = median(rates);
}
BENCHMARK(BM_QueuePairing)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// One basket from one game's client to the other's (MatchClient over the desktop socket, through
// the server and Redis), beside the raw round trip of the same path: a ping from the first client
// to the server and back. Both taken in turn in each iteration; median and spread of each.
static void BM_BasketBesideRawRoundTrip(benchmark::State& state) {
    Servers servers(crowdArgs());
    if (!servers.ok(state)) return;
    auto options = [&] {
        host::MatchClientOptions o;
        o.server = *host::MatchServerUrl::parse(servers.matchd->url());
        o.makeSocket = [] { return std::make_unique<host::BeastMatchSocket>(); };
        o.stageKind = [] { return 1; };
        o.upgradeWaitSeconds = 0;
        return o;
    };
    host::MatchClient a(options()), b(options());
    a.setLocalPlayer({"A", "us"});
    b.setLocalPlayer({"B", "kr"});
    int bScores = 0, starts = 0;
    auto postA = [&](game::HostCall c) { starts += c.text == "502|yes"; };
    auto postB = [&](game::HostCall c) {
        bScores += c.method == "NativeAddScore";
        starts += c.text == "502|yes";
    };
    a.onOutbound("109|50|0");
    b.onOutbound("109|50|0");
    const double until = seconds() + 10;
    while (starts < 2 && seconds() < until) {
        a.poll(seconds(), postA);
        b.poll(seconds(), postB);
    }
    if (starts < 2) {
        state.SkipWithError("the two clients did not start a match");
        return;
    }
    std::vector<double> basket, raw;
    for (auto _ : state) {
        const int want = bScores + 1;
        const double t0 = seconds();
        a.onOutbound("505|2|0");
        while (bScores < want) {
            a.poll(seconds(), postA);
            b.poll(seconds(), postB);
        }
        const double t1 = seconds();
        a.ping();
        while (a.lastRoundTrip() < 0) a.poll(seconds(), postA);
        const double t2 = seconds();
        basket.push_back((t1 - t0) * 1e6);
        raw.push_back((t2 - t1) * 1e6);
        state.SetIterationTime(t1 - t0);
    }
    state.counters["basket_us"] = median(basket);
    state.counters["basket_us_p10"] = percentile(basket, 0.1);
    state.counters["basket_us_p90"] = percentile(basket, 0.9);
    state.counters["raw_rtt_us"] = median(raw);
    state.counters["raw_rtt_us_p10"] = percentile(raw, 0.1);
    state.counters["raw_rtt_us_p90"] = percentile(raw, 0.9);
    state.counters["ratio"] = median(basket) / median(raw);
}
BENCHMARK(BM_BasketBesideRawRoundTrip)->Iterations(400)->UseManualTime()->Unit(benchmark::kMicrosecond);

// 100 matches at once, each a whole game of 20 baskets a side, its end and the final; the server's
// CPU and Redis's CPU per match.
static void BM_CpuPerMatch(benchmark::State& state) {
    constexpr std::size_t kMatches = 100, kBaskets = 20;
    Servers servers(crowdArgs());
    if (!servers.ok(state)) return;
    std::vector<double> serverUs, redisUs;
    for (auto _ : state) {
        std::size_t started = 0, finals = 0;
        ManyClients crowd([&](std::size_t, const nlohmann::json& m) {
            const std::string t = m.value("t", "");
            if (t == "start") ++started;
            if (t == "final") ++finals;
        });
        if (!crowd.open(servers.matchd->port(), 2 * kMatches, 30)) {
            state.SkipWithError("the crowd could not connect");
            return;
        }
        const double cpu0 = servers.matchd->cpuSeconds(), redis0 = redisCpu(servers.redis);
        const double start = seconds();
        for (std::size_t i = 0; i < 2 * kMatches; ++i) crowd.send(i, searchOn(2, 50));
        if (!crowd.runUntil([&] { return started >= 2 * kMatches; }, 30)) {
            state.SkipWithError("the matches did not start");
            return;
        }
        for (std::size_t n = 1; n <= kBaskets; ++n)
            for (std::size_t i = 0; i < 2 * kMatches; ++i)
                crowd.send(i, {{"t", "goal"}, {"n", n}, {"pts", 2}, {"round", 1}});
        for (std::size_t i = 0; i < 2 * kMatches; ++i)
            crowd.send(i, {{"t", "end"}, {"score", 2 * kBaskets}, {"round", 1}});
        if (!crowd.runUntil([&] { return finals >= 2 * kMatches; }, 30)) {
            state.SkipWithError("the matches did not end");
            return;
        }
        for (std::size_t i = 0; i < 2 * kMatches; ++i) crowd.send(i, {{"t", "exit"}});
        crowd.runUntil([] { return false; }, 0.3);
        state.SetIterationTime(seconds() - start);
        serverUs.push_back((servers.matchd->cpuSeconds() - cpu0) * 1e6 / kMatches);
        redisUs.push_back((redisCpu(servers.redis) - redis0) * 1e6 / kMatches);
        crowd.closeAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    state.counters["server_cpu_us_per_match"] = median(serverUs);
    state.counters["server_cpu_us_min"] = *std::min_element(serverUs.begin(), serverUs.end());
    state.counters["server_cpu_us_max"] = *std::max_element(serverUs.begin(), serverUs.end());
    state.counters["redis_cpu_us_per_match"] = median(redisUs);
}
BENCHMARK(BM_CpuPerMatch)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// The server's resident memory with 2,000 connections beside its memory with none, per
// connection: idle ones (welcomed), then the same ones paired into 1,000 matches in play.
static void BM_MemoryPerConnection(benchmark::State& state) {
    constexpr std::size_t kConnections = 2000;
    std::vector<double> idleKb, playingKb, floorKb;
    for (auto _ : state) {
        // A fresh server each time: memory an earlier crowd left to the allocator is not reused.
        Servers servers(crowdArgs());
        if (!servers.ok(state)) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const long floor = servers.matchd->residentKb();
        ManyClients crowd([](std::size_t, const nlohmann::json&) {});
        if (!crowd.open(servers.matchd->port(), kConnections, 30)) {
            state.SkipWithError("the crowd could not connect");
            return;
        }
        crowd.runUntil([] { return false; }, 0.3);
        const long idle = servers.matchd->residentKb();
        for (std::size_t i = 0; i < kConnections; ++i) crowd.send(i, searchOn(static_cast<int>(1 + i % 6), 50));
        crowd.runUntil([] { return false; }, 1.5);
        const long playing = servers.matchd->residentKb();
        floorKb.push_back(static_cast<double>(floor));
        idleKb.push_back(static_cast<double>(idle - floor) / kConnections);
        playingKb.push_back(static_cast<double>(playing - floor) / kConnections);
        crowd.closeAll();
    }
    state.counters["idle_kb_per_connection"] = median(idleKb);
    state.counters["in_match_kb_per_connection"] = median(playingKb);
    state.counters["in_match_kb_min"] = *std::min_element(playingKb.begin(), playingKb.end());
    state.counters["in_match_kb_max"] = *std::max_element(playingKb.begin(), playingKb.end());
    state.counters["floor_kb"] = median(floorKb);
}
BENCHMARK(BM_MemoryPerConnection)->Iterations(3)->Unit(benchmark::kMillisecond);
