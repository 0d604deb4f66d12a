// hoopflick-load: the match servers under a crowd, all on this machine over loopback. It starts
// its own Redis (one redis-server, or scripts/cluster's three masters and three replicas with
// --cluster) and match servers (this build's hoopflick-matchd, at their real timings), then
// simulated players (LoadCrowd) that search, play, leave and search again, for a bounded time.
// It prints pairings a second, the basket latency at p50 and p99, each match server's CPU and
// memory, Redis's CPU and its memory per match in play. Left out: the games themselves (bare
// protocol speakers), and a real network between the parts.
//
//   hoopflick-load [--clients N] [--seconds S] [--servers K] [--cluster] [--match-seconds M]

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ManyClients.h"
#include "load/LoadCrowd.h"
#include "support/MatchServerProcess.h"
#include "support/RedisCluster.h"
#include "support/RedisServer.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Settings {
    int clients = 100;
    double seconds = 75;
    int servers = 2;
    bool cluster = false;
    double matchSeconds = 45;
};

// Bounded: a load run on a shared machine must end, and stays on loopback.
constexpr int kMaxClients = 16000;  // the load process's descriptors (20,000 here) with room to spare
constexpr double kMaxSeconds = 600;
constexpr int kMaxServers = 8;

bool parse(int argc, char** argv, Settings& s) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](double lo, double hi, double& out) {
            if (i + 1 >= argc) return false;
            char* end = nullptr;
            out = std::strtod(argv[++i], &end);
            return *end == '\0' && out >= lo && out <= hi;
        };
        double v = 0;
        if (a == "--cluster") {
            s.cluster = true;
        } else if (a == "--clients" && value(2, kMaxClients, v)) {
            s.clients = static_cast<int>(v);
        } else if (a == "--seconds" && value(5, kMaxSeconds, v)) {
            s.seconds = v;
        } else if (a == "--servers" && value(1, kMaxServers, v)) {
            s.servers = static_cast<int>(v);
        } else if (a == "--match-seconds" && value(1, 120, v)) {
            s.matchSeconds = v;
        } else {
            std::fprintf(stderr,
                         "usage: hoopflick-load [--clients 2-%d] [--seconds 5-%g] [--servers 1-%d] [--cluster] "
                         "[--match-seconds 1-120]\n",
                         kMaxClients, kMaxSeconds, kMaxServers);
            return false;
        }
    }
    return true;
}

long long infoField(const std::string& info, const char* key) {
    const auto at = info.find(key);
    return at == std::string::npos ? 0 : std::strtoll(info.c_str() + at + std::strlen(key), nullptr, 10);
}

double infoReal(const std::string& info, const char* key) {
    const auto at = info.find(key);
    return at == std::string::npos ? 0 : std::strtod(info.c_str() + at + std::strlen(key), nullptr);
}

// Redis as the run sees it: one server, or every master of a cluster.
class Store {
public:
    explicit Store(bool cluster) {
        if (cluster)
            cluster_ = std::make_unique<testing_support::RedisCluster>();
        else
            single_ = std::make_unique<testing_support::RedisServer>();
    }
    bool ok(std::string& why) const {
        why = cluster_ ? cluster_->whyNot() : single_->whyNot();
        return cluster_ ? cluster_->available() : single_->available();
    }
    std::string url() const {
        if (!cluster_) return single_->url();
        std::string url = "redis://";
        for (std::size_t i = 0; i < cluster_->seeds().size(); ++i)
            url += (i ? "," : "") + cluster_->seeds()[i].text();
        return url;
    }
    // The INFO sections of every master.
    std::vector<std::string> info(const char* section) const {
        std::vector<std::string> out;
        if (!cluster_) {
            out.push_back(single_->call({"INFO", section}).text);
        } else {
            for (const auto& m : cluster_->masters()) out.push_back(cluster_->call(m.address, {"INFO", section}).text);
        }
        return out;
    }
    long long usedMemory() const {
        long long total = 0;
        for (const std::string& i : info("memory")) total += infoField(i, "used_memory:");
        return total;
    }
    // Bytes in and out of every master (commands, answers, replication to replicas).
    long long netBytes() const {
        long long total = 0;
        for (const std::string& i : info("stats"))
            total += infoField(i, "total_net_input_bytes:") + infoField(i, "total_net_output_bytes:");
        return total;
    }
    // Published messages the masters passed over the cluster bus (0 for one Redis).
    long long busPublishes() const {
        long long total = 0;
        if (cluster_)
            for (const auto& m : cluster_->masters())
                total += infoField(cluster_->call(m.address, {"CLUSTER", "INFO"}).text,
                                   "cluster_stats_messages_publish_sent:");
        return total;
    }
    double cpuSeconds() const {
        double total = 0;
        for (const std::string& i : info("cpu")) total += infoReal(i, "used_cpu_user:") + infoReal(i, "used_cpu_sys:");
        return total;
    }
    std::size_t masters() const { return cluster_ ? cluster_->masters().size() : 1; }

private:
    std::unique_ptr<testing_support::RedisServer> single_;
    std::unique_ptr<testing_support::RedisCluster> cluster_;
};

// This process's CPU so far, seconds: the crowd's own cost, one thread.
double ownCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each figure as it is printed
    Settings s;
    if (!parse(argc, argv, s)) return 2;
    Store store(s.cluster);
    std::string why;
    if (!store.ok(why)) {
        std::fprintf(stderr, "hoopflick-load: no Redis: %s\n", why.c_str());
        return 1;
    }
    const std::string match = std::to_string(s.matchSeconds);
    std::vector<std::unique_ptr<testing_support::MatchServerProcess>> servers;
    for (int i = 0; i < s.servers; ++i) {
        servers.push_back(std::make_unique<testing_support::MatchServerProcess>(
            store.url(), std::vector<std::string>{"--max-per-address", "20000", "--max-connections", "20000",
                                                  "--match-seconds", match}));
        if (!servers.back()->available()) {
            std::fprintf(stderr, "hoopflick-load: no match server: %s\n", servers.back()->whyNot().c_str());
            return 1;
        }
    }

    LoadCrowd* crowdPtr = nullptr;
    ManyClients clients([&](std::size_t client, const nlohmann::json& m) {
        if (crowdPtr) crowdPtr->onMessage(client, m);
    });
    LoadCrowd::Options co;
    co.playSeconds = 4 + s.matchSeconds;
    LoadCrowd crowd(clients, co);
    crowdPtr = &crowd;
    const auto opening = Clock::now();
    for (int i = 0; i < s.servers; ++i) {
        const int share = s.clients / s.servers + (i < s.clients % s.servers ? 1 : 0);
        if (!clients.open(servers[static_cast<std::size_t>(i)]->port(), static_cast<std::size_t>(share), 120)) {
            std::fprintf(stderr, "hoopflick-load: only %zu of %d clients connected\n", clients.welcomed(),
                         s.clients);
            return 1;
        }
    }
    const double openSeconds = std::chrono::duration<double>(Clock::now() - opening).count();

    // The baselines: the servers with every client connected and none searching yet.
    const long long memory0 = store.usedMemory();
    const double redisCpu0 = store.cpuSeconds();
    const long long net0 = store.netBytes(), bus0 = store.busPublishes();
    std::vector<double> cpu0;
    for (auto& m : servers) cpu0.push_back(m->cpuSeconds());

    const double ownCpu0 = ownCpuSeconds();
    crowd.start();
    const auto began = Clock::now();
    std::size_t peak = 0;
    long long memoryAtPeak = memory0;
    std::vector<long> rssAtPeak(servers.size(), 0);
    for (double t = 1; t <= s.seconds; t += 1) {
        clients.runUntil([] { return false; }, 1.0);
        if (crowd.playing() > peak) {
            peak = crowd.playing();
            memoryAtPeak = store.usedMemory();
            for (std::size_t i = 0; i < servers.size(); ++i) rssAtPeak[i] = servers[i]->residentKb();
        }
    }
    const double wall = std::chrono::duration<double>(Clock::now() - began).count();
    crowd.stop();

    const LoadCrowd::Figures& f = crowd.figures();
    const long long net = store.netBytes() - net0, bus = store.busPublishes() - bus0;
    const double matchesAtPeak = static_cast<double>(peak) / 2;
    std::printf("hoopflick-load: %d clients on %d match server(s), %s, %.0f s (clients connected in %.1f s)\n",
                s.clients, s.servers,
                s.cluster ? ("a Redis Cluster of " + std::to_string(store.masters()) + " masters").c_str()
                          : "one Redis",
                wall, openSeconds);
    std::printf("  pairings %lld (%.2f a second), finals %lld, no match %lld, left %lld, refused %lld\n", f.pairings,
                static_cast<double>(f.pairings) / wall, f.finals, f.noMatch, f.left, f.refused);
    for (const auto& [what, count] : f.refusals) std::printf("    refused %s: %lld\n", what.c_str(), count);
    std::printf("  baskets %lld: latency p50 %.2f ms, p99 %.2f ms; beside a ping's round trip to the same server "
                "p50 %.2f ms, p99 %.2f ms (%zu pings)\n",
                f.baskets, percentile(f.basketMs, 0.5), percentile(f.basketMs, 0.99), percentile(f.pingMs, 0.5),
                percentile(f.pingMs, 0.99), f.pingMs.size());
    for (std::size_t i = 0; i < servers.size(); ++i)
        std::printf("  match server %zu: CPU %.1f%% of a core, memory %ld kB at the peak\n", i + 1,
                    (servers[i]->cpuSeconds() - cpu0[i]) / wall * 100, rssAtPeak[i]);
    std::printf("  the crowd itself: CPU %.1f%% of a core (one thread)\n", (ownCpuSeconds() - ownCpu0) / wall * 100);
    std::printf("  Redis: CPU %.1f%% of a core (all masters); %zu in matches at the peak, %.0f matches: "
                "%.0f bytes of Redis memory per match\n",
                (store.cpuSeconds() - redisCpu0) / wall * 100, peak, matchesAtPeak,
                matchesAtPeak > 0 ? static_cast<double>(memoryAtPeak - memory0) / matchesAtPeak : 0.0);
    if (f.finals > 0)
        std::printf("  Redis traffic: %.0f bytes in and out of the masters per match played to its final; "
                    "%.1f messages over the cluster bus per match\n",
                    static_cast<double>(net) / static_cast<double>(f.finals),
                    static_cast<double>(bus) / static_cast<double>(f.finals));
    return 0;
}
