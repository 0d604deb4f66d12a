// Online versus against one local redis-server: how fast 200 hosts pair off, and the round trip
// of one match message between two paired hosts. Printed, never asserted.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "host/online/RedisMatchService.h"
#include "support/RedisServer.h"

namespace {

using host::RedisMatchService;

// Reads the steady clock, which never steps back, so one reading can serve both as the time handed
// to poll and as the start of a bound.
double seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Takes the port from the server object, so callers check available() first. Both benchmarks build
// their hosts from these intervals, so changing one can shift both results.
host::RedisMatchOptions options(const testing_support::RedisServer& server) {
    host::RedisMatchOptions o;
    o.server.host = "127.0.0.1";
    o.server.port = server.port();
    o.stageKind = [] { return 1; };
    o.matchSeconds = 60;
    o.renewSeconds = 0.05;
    o.readSeconds = 0.005;
    o.revealSeconds = 0;
    o.upgradeWaitSeconds = 0;
    return o;
}

// Playing counts as well as Paired, because the polling loop recounts from zero and a host that
// has already moved on must stay in the total.
bool inMatch(const RedisMatchService& s) {
    return s.phase() == RedisMatchService::Phase::Paired || s.phase() == RedisMatchService::Phase::Playing;
}

// The pairing benchmark judges progress by phase() alone, so the calls a host posts are dropped.
void ignore(game::HostCall) {}

}  // namespace

// 200 hosts search at once with spread win rates; the time until every one is paired.
static void BM_TwoHundredHostsPairOff(benchmark::State& state) {
    testing_support::RedisServer server;
    if (!server.available()) {
        state.SkipWithError(server.whyNot().c_str());
        return;
    }
    constexpr int kHosts = 200;
    constexpr double kBoundSeconds = 30;
    double pairedTotal = 0, secondsTotal = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<RedisMatchService>> hosts;
        for (int i = 0; i < kHosts; ++i) {
            hosts.push_back(std::make_unique<RedisMatchService>(options(server)));
            hosts.back()->setLocalPlayer({"Bench" + std::to_string(i), "us"});
            // As 37 and 101 share no factor, hosts 0 to 100 get each value from 0 to 100 once
            // (host 3 gets 111 % 101 = 10), and host 101 starts over at 0.
            hosts.back()->onOutbound("109|" + std::to_string((i * 37) % 101) + "|0");
        }
        // Starts after the hosts are set up, so seconds_to_pair_all leaves set-up out, while the
        // benchmark's own time includes it.
        const double start = seconds();
        int paired = 0;
        while (seconds() - start < kBoundSeconds) {
            paired = 0;
            for (auto& h : hosts) {
                h->poll(seconds(), ignore);
                paired += inMatch(*h);
            }
            if (paired == kHosts) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        secondsTotal += seconds() - start;
        pairedTotal += paired;
        if (paired < kHosts) state.SkipWithError("not every host was paired within the bound");
        for (auto& h : hosts) h->shutdown();
        server.call({"FLUSHALL"});
    }
    state.counters["paired"] = pairedTotal / static_cast<double>(state.iterations());
    state.counters["seconds_to_pair_all"] = secondsTotal / static_cast<double>(state.iterations());
    // Two hosts make a pair: 200 paired in 4 seconds give 25 pairs a second.
    state.counters["pairs_per_second"] = pairedTotal / 2 / secondsTotal;
}
// Wall time is needed because the loop sleeps and the server's work is not in this thread's CPU
// time.
BENCHMARK(BM_TwoHundredHostsPairOff)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// One basket there and one back between two paired, started hosts.
static void BM_MatchMessageRoundTrip(benchmark::State& state) {
    testing_support::RedisServer server;
    if (!server.available()) {
        state.SkipWithError(server.whyNot().c_str());
        return;
    }
    int aScores = 0, bScores = 0, aStarts = 0, bStarts = 0;
    RedisMatchService a(options(server)), b(options(server));
    auto postA = [&](game::HostCall c) {
        aScores += c.method == "NativeAddScore";
        aStarts += c.method == "NativeMultiMsg" && c.text == "502|yes";
    };
    auto postB = [&](game::HostCall c) {
        bScores += c.method == "NativeAddScore";
        bStarts += c.method == "NativeMultiMsg" && c.text == "502|yes";
    };
    a.onOutbound("109|50|0");
    b.onOutbound("109|50|0");
    const double start = seconds();
    // The match is started before the timed loop, and both hosts must have seen their start call.
    while ((aStarts == 0 || bStarts == 0) && seconds() - start < 10) {
        a.poll(seconds(), postA);
        b.poll(seconds(), postB);
    }
    if (aStarts == 0 || bStarts == 0) {
        state.SkipWithError("the two hosts did not start a match");
        return;
    }
    for (auto _ : state) {
        // Targets are relative to the counts so far and fixed before sending.
        const int wantB = bScores + 1, wantA = aScores + 1;
        a.onOutbound("505|2|0");
        // One thread polls both hosts, without a sleep that would add to the measured trip. The
        // reply goes out only once b has counted the basket, so the two legs add up.
        while (bScores < wantB) {
            a.poll(seconds(), postA);
            b.poll(seconds(), postB);
        }
        b.onOutbound("505|3|0");
        while (aScores < wantA) {
            a.poll(seconds(), postA);
            b.poll(seconds(), postB);
        }
    }
}
BENCHMARK(BM_MatchMessageRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();
