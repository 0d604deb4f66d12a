#pragma once
// OnlineHosts: test helpers for the game's match client: a client with its own call log and a
// clock that runs with real time (the network is real), a socket the test can cut as a lost
// network would, and a pump that polls several clients until a condition holds.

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
#include "game/host/HostCall.h"
#include "host/online/BeastMatchSocket.h"
#include "host/online/MatchClient.h"
#include "support/MatchServerProcess.h"
#include "support/RedisServer.h"
#include "support/TempDir.h"

namespace online_test {

inline double realSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The desktop's socket, which the test can cut: the next poll reports it closed.
class CuttableSocket final : public host::MatchSocket {
public:
    explicit CuttableSocket(std::string caFile = {}) : inner_(std::move(caFile)) {}
    void open(const host::MatchServerUrl& url) override { inner_.open(url); }
    void sendText(std::string text) override {
        if (!cut_) inner_.sendText(std::move(text));
    }
    void sendBinary(std::string bytes) override {
        if (!cut_) inner_.sendBinary(std::move(bytes));
    }
    void close() override { inner_.close(); }
    std::vector<Event> poll() override {
        if (cut_) {
            if (told_) return {};
            told_ = true;
            return {Event{Event::Kind::Closed, "cut by the test"}};
        }
        return inner_.poll();
    }
    // The connection ends at once, as the kernel ends a killed program's.
    void cut() {
        cut_ = true;
        inner_.close();
    }

private:
    host::BeastMatchSocket inner_;
    bool cut_ = false;
    bool told_ = false;
};

// The server's quick timings for client tests: games of a few seconds, a short reveal.
inline std::vector<std::string> quickServerArgs() {
    return {"--reveal-seconds",    "0.2", "--opening-seconds", "0.5", "--match-seconds", "6",
            "--end-slack-seconds", "0.5", "--pair-seconds",    "1",   "--retry-seconds", "0.1",
            "--handshake-seconds", "2"};
}

inline host::MatchClientOptions clientOptions(const testing_support::MatchServerProcess& server, int stageKind) {
    host::MatchClientOptions o;
    o.makeSocket = [] { return std::make_unique<host::BeastMatchSocket>(); };
    o.server = *host::MatchServerUrl::parse(server.url());
    o.stageKind = [stageKind] { return stageKind; };
    o.upgradeWaitSeconds = 0.2;
    o.searchSeconds = 5;
    return o;
}

struct Host {
    testing_support::TempDir dir;
    std::unique_ptr<host::MatchClient> client;
    std::vector<game::HostCall> calls;
    CuttableSocket* socket = nullptr;  // the client's current socket
    bool frozen = false;               // a frozen host is never polled (a program that hung)

    // `caFile`: the authorities its socket trusts for wss (empty: the system's).
    Host(host::MatchClientOptions options, const std::string& name, const std::string& country = "us",
         const std::string& ca = {}) {
        options.dataDir = dir.path();
        options.makeSocket = [this, ca] {
            auto s = std::make_unique<CuttableSocket>(ca);
            socket = s.get();
            return s;
        };
        client = std::make_unique<host::MatchClient>(std::move(options));
        client->setLocalPlayer({name, country});
    }
    void poll() {
        if (frozen) return;
        client->poll(realSeconds(), [this](game::HostCall c) { calls.push_back(std::move(c)); });
    }
    void send(const std::string& message) { client->onOutbound(message); }
    std::vector<std::string> texts(const std::string& method) const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.method == method) out.push_back(c.text.value_or(""));
        return out;
    }
    int count(const std::string& method) const { return static_cast<int>(texts(method).size()); }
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
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    for (Host* h : hosts) h->poll();
    return done();
}

inline void pumpFor(const std::vector<Host*>& hosts, double seconds) {
    pump(
        hosts, [] { return false; }, seconds);
}

}  // namespace online_test
