#pragma once
// OnlineHosts: test helpers for the online match service: a service with its own call log and
// a clock that tests can move ahead, and a pump that polls several services until a condition
// holds (real time passes too, since the network thread is real).

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/ImageDecode.h"
#include "game/host/HostCall.h"
#include "host/online/RedisMatchService.h"
#include "support/RedisServer.h"
#include "support/TempDir.h"

namespace online_test {

// The test server's address as the service takes it.
inline host::MatchServerUrl serverOf(const testing_support::RedisServer& server) {
    host::MatchServerUrl s;
    s.host = "127.0.0.1";
    s.port = server.port();
    return s;
}

// Quick timings so the whole group runs in seconds.
inline host::RedisMatchOptions quickOptions(const testing_support::RedisServer& server, int stageKind) {
    host::RedisMatchOptions o;
    o.server = serverOf(server);
    o.stageKind = [stageKind] { return stageKind; };
    o.matchSeconds = 3;
    o.renewSeconds = 0.03;
    o.readSeconds = 0.01;
    o.beatSeconds = 0.2;
    o.silenceSeconds = 1.0;
    o.startSeconds = 3;
    o.revealSeconds = 0;
    o.upgradeWaitSeconds = 0.1;
    o.endSilenceSeconds = 0.5;
    o.endWaitSeconds = 3;
    return o;
}

// The bytes of a small grey PNG of w x h pixels, as a player's picture file holds them.
inline std::string pngBytes(int w, int h) {
    testing_support::TempDir dir;
    hf::Picture p;
    p.width = w;
    p.height = h;
    p.rgba.assign(static_cast<std::size_t>(w) * h * 4, 200);
    hf::ImageDecode::savePng(p, dir.path() / "p.png");
    auto bytes = hf::Files::readBytes(dir.path() / "p.png");
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

inline double realSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

struct Host {
    testing_support::TempDir dir;
    std::unique_ptr<host::RedisMatchService> service;
    std::vector<game::HostCall> calls;
    double offset = 0;    // seconds this host's clock runs ahead of real time
    bool frozen = false;  // a frozen host is never polled (a program that hung or lost its network)

    Host(host::RedisMatchOptions options, const std::string& name, const std::string& country = "us") {
        options.dataDir = dir.path();
        service = std::make_unique<host::RedisMatchService>(std::move(options));
        service->setLocalPlayer({name, country});
    }
    void poll() {
        if (frozen) return;
        service->poll(realSeconds() + offset, [this](game::HostCall c) { calls.push_back(std::move(c)); });
    }
    void send(const std::string& message) { service->onOutbound(message); }
    // The texts of every call of `method`, in order.
    std::vector<std::string> texts(const std::string& method) const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.method == method) out.push_back(c.text.value_or(""));
        return out;
    }
    int count(const std::string& method) const { return static_cast<int>(texts(method).size()); }
    // How many times a call of `method` had exactly `text`.
    int count(const std::string& method, const std::string& text) const {
        const auto all = texts(method);
        return static_cast<int>(std::count(all.begin(), all.end(), text));
    }
    // Enters the search as the game does: stage button message, then the waiting panel's upgrades.
    void search(int winRate = 50, int ball = 1, int rim = 2, int bonus = 3) {
        send("109|" + std::to_string(winRate) + "|" + std::to_string(ball));
        send("504|" + std::to_string(rim) + "|" + std::to_string(bonus));
    }
};

// Polls every host until `done` holds or `seconds` of real time pass; returns whether it held.
inline bool pump(const std::vector<Host*>& hosts, const std::function<bool()>& done, double seconds = 5) {
    const double until = realSeconds() + seconds;
    while (realSeconds() < until) {
        for (Host* h : hosts) h->poll();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    for (Host* h : hosts) h->poll();
    return done();
}

// Polls for `seconds` whatever happens.
inline void pumpFor(const std::vector<Host*>& hosts, double seconds) {
    pump(
        hosts, [] { return false; }, seconds);
}

// Skips only where redis-server is not installed; an installed server that does not start fails.
#define REQUIRE_REDIS(server)                                         \
    do {                                                              \
        if (!(server).installed()) GTEST_SKIP() << (server).whyNot(); \
        ASSERT_TRUE((server).available()) << (server).whyNot();       \
    } while (0)

}  // namespace online_test
