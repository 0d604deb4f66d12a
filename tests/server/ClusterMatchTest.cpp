// Match servers on a real Redis Cluster (scripts/cluster: three masters, three replicas) with
// real players: a master killed during a run of matches, a match server killed mid-match, and a
// match's slot moved while it is played. Each match ends the same on both screens. Label
// `cluster` in ctest; the outage times and the outcomes are printed.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>

#include "server/MatchStore.h"
#include "server/redis/ClusterSlot.h"
#include "support/RedisCluster.h"
#include "tests/server/ServerFixture.h"

namespace {

using server_test::Player;
using testing_support::MatchServerProcess;
using testing_support::RedisCluster;
using Clock = std::chrono::steady_clock;

double since(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

// --redis for the cluster: every node a seed.
std::string clusterUrl(const RedisCluster& cluster) {
    std::string url = "redis://";
    for (std::size_t i = 0; i < cluster.seeds().size(); ++i) url += (i ? "," : "") + cluster.seeds()[i].text();
    return url;
}

// Quick games; the failover allowance well inside the test's patience.
std::vector<std::string> clusterArgs(std::vector<std::string> more = {}) {
    return server_test::with(server_test::with(server_test::quickArgs(), {"--redis-failover-seconds", "6"}),
                             std::move(more));
}

// How one match ended, as each side saw it.
struct Outcome {
    bool finished = false;  // both got the final
    bool ended = false;     // the server ended it (or the pairing) on both sides
    int aMine = -1, aTheirs = -1, bMine = -1, bTheirs = -1;
    int aFinals = 0, bFinals = 0;  // final messages seen: one each, so none is paid twice
    double longestWait = 0;        // the slowest answer a player waited for, seconds
    std::string trouble;           // what went wrong, for the failure message
};

// Whether `p` was told its match or its search is over: left, or no match.
bool toldItEnded(const Player& p) {
    for (const auto& j : p.skipped())
        if (j.value("t", "") == "left" || j.value("t", "") == "nomatch") return true;
    return false;
}

// The final of `p` within `seconds` (or nullopt), then a short look for a second one.
std::optional<nlohmann::json> finalOf(Player& p, int& finals, double seconds) {
    auto f = p.next("final", seconds);
    if (!f) return f;
    finals = 1;
    while (p.next("final", 0.3)) ++finals;
    return f;
}

// One match between a on the server at `aPort` and b on `bPort`, on `court` at win rate `rate`:
// both score, both end, and both must see the same final, or both be told it ended.
Outcome playOne(int aPort, int bPort, int court, int rate) {
    Outcome out;
    Player a, b;
    // A failover may hold any answer up to the allowance.
    const double patience = 9;
    auto timed = [&](auto step) {
        const auto t = Clock::now();
        auto r = step();
        out.longestWait = std::max(out.longestWait, since(t));
        return r;
    };
    auto endedOrTrouble = [&](const char* what) {
        if (toldItEnded(a) || toldItEnded(b))
            out.ended = true;
        else
            out.trouble = what;
        return out;
    };
    if (!a.join(aPort) || !b.join(bPort)) return endedOrTrouble("no connection");
    if (!a.search(court, rate, "Alice", "us") || !timed([&] { return a.next("waiting", patience); }))
        return endedOrTrouble("a's search was not queued");
    if (!b.search(court, rate, "Bob", "kr")) return endedOrTrouble("b could not search");
    if (!timed([&] { return a.next("start", patience); }) || !timed([&] { return b.next("start", patience); }))
        return endedOrTrouble("the match never started");
    int aScore = 0, bScore = 0;
    for (int n = 1; n <= 2; ++n) {
        a.goal(n, 2);
        b.goal(n, 3);
        aScore += 2;
        bScore += 3;
    }
    a.end(aScore);
    b.end(bScore);
    auto fa = timed([&] { return finalOf(a, out.aFinals, patience); });
    auto fb = timed([&] { return finalOf(b, out.bFinals, patience); });
    if (!fa || !fb) {
        // Ended by the server: both sides must have been told so.
        if (!fa && !fb && toldItEnded(a) && toldItEnded(b)) {
            out.ended = true;
            return out;
        }
        out.trouble = std::string("only one side got the final: ") + (fa ? "a" : fb ? "b" : "neither");
        return out;
    }
    out.finished = true;
    out.aMine = (*fa)["mine"];
    out.aTheirs = (*fa)["theirs"];
    out.bMine = (*fb)["mine"];
    out.bTheirs = (*fb)["theirs"];
    return out;
}

// Checks and prints a run of outcomes.
void expectSameOnBothScreens(const std::vector<Outcome>& outcomes, const char* title) {
    int finished = 0, ended = 0;
    double longest = 0;
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        const Outcome& o = outcomes[i];
        longest = std::max(longest, o.longestWait);
        EXPECT_TRUE(o.trouble.empty()) << "match " << i << ": " << o.trouble;
        if (o.ended) ++ended;
        if (!o.finished) continue;
        ++finished;
        EXPECT_EQ(o.aMine, o.bTheirs) << "match " << i;
        EXPECT_EQ(o.aTheirs, o.bMine) << "match " << i;
        EXPECT_EQ(o.aFinals, 1) << "match " << i;
        EXPECT_EQ(o.bFinals, 1) << "match " << i;
    }
    std::cout << title << ": " << outcomes.size() << " matches, " << finished << " finished with the same final on both "
              << "screens, " << ended << " ended by the server on both; slowest answer a player waited for "
              << static_cast<int>(longest * 1000) << " ms\n";
}

struct RedisClusterMatches : testing::Test {
    RedisCluster cluster;
    void SetUp() override { REQUIRE_CLUSTER(cluster); }
};

// 50 matches, ten at a time, between players on two match servers; a master killed a second in.
// About 9 s: the fifty matches one after another in each lane, and the failover's 2-3 s.
TEST_F(RedisClusterMatches, EveryMatchEndsTheSameOnBothScreensWhenAMasterIsKilled) {
    MatchServerProcess one{clusterUrl(cluster), clusterArgs()}, two{clusterUrl(cluster), clusterArgs()};
    ASSERT_TRUE(one.available()) << one.whyNot();
    ASSERT_TRUE(two.available()) << two.whyNot();
    // The master server one listens on for its events (so they move to another node) when it is
    // a master; else the master of court 1's queue (every pairing there needs it).
    const std::string mark = "redis: listening on ";
    ASSERT_TRUE(one.waitForLog(mark, 5)) << one.log();
    const std::string log = one.log();
    const auto at = log.find(mark) + mark.size();
    const auto listened = server::RedisNode::parse(log.substr(at, log.find_first_of(" \n", at) - at));
    std::optional<RedisCluster::Node> victim;
    for (const auto& m : cluster.masters())
        if (listened && m.address == *listened) victim = m;
    const bool eventsNode = victim.has_value();
    if (!victim) victim = cluster.ownerOf(server::clusterSlot(matchd::MatchStore::queueKey(1, "rate")));
    ASSERT_TRUE(victim);
    auto replica = cluster.replicaOf(*victim);
    ASSERT_TRUE(replica);

    constexpr int kLanes = 10, kPerLane = 5;
    std::vector<Outcome> outcomes(kLanes * kPerLane);
    std::vector<std::thread> lanes;
    for (int lane = 0; lane < kLanes; ++lane)
        lanes.emplace_back([&, lane] {
            // Each lane keeps to its own court and win rate, far from the other lane's on that
            // court, so its players only ever meet each other.
            const int court = lane % 5 + 1, rate = lane < 5 ? 20 : 80;
            for (int m = 0; m < kPerLane; ++m)
                outcomes[static_cast<std::size_t>(lane * kPerLane + m)] =
                    m % 2 ? playOne(two.port(), one.port(), court, rate) : playOne(one.port(), two.port(), court, rate);
        });
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const auto killed = Clock::now();
    ASSERT_TRUE(cluster.kill(victim->address));
    const bool promoted = cluster.waitUntilMaster(replica->address, 10);
    const double promotedAfter = since(killed);
    for (auto& t : lanes) t.join();
    EXPECT_TRUE(promoted);
    std::cout << "master " << victim->address.text()
              << (eventsNode ? " (server one's event connection's node)" : " (court 1's queue's)") << " killed; its replica served as master after "
              << static_cast<int>(promotedAfter * 1000) << " ms\n";
    expectSameOnBothScreens(outcomes, "master killed");
    if (eventsNode) {
        // Its event connection moved to another node.
        const std::string after = one.log();
        EXPECT_NE(after.find(mark, after.find(mark) + 1), std::string::npos) << after;
    }
    EXPECT_EQ(one.log().find("Redis is gone"), std::string::npos) << one.log();
}

// A match on two servers; the server of one side is killed mid-match, and that game comes back
// through the other server and goes on from where it stood.
TEST_F(RedisClusterMatches, AGameWhoseServerIsKilledResumesOnTheOtherWithin10Seconds) {
    const auto args = clusterArgs({"--match-seconds", "8", "--resume-seconds", "10"});
    MatchServerProcess one{clusterUrl(cluster), args}, two{clusterUrl(cluster), args};
    ASSERT_TRUE(one.available()) << one.whyNot();
    ASSERT_TRUE(two.available()) << two.whyNot();
    Player a, b;
    ASSERT_TRUE(server_test::pairUp(a, one.port(), b, two.port(), 3));
    ASSERT_TRUE(a.goal(1, 3));
    ASSERT_TRUE(b.next("goal"));
    ASSERT_TRUE(b.goal(1, 2));
    auto atA = a.next("goal");
    ASSERT_TRUE(atA);

    const auto killed = Clock::now();
    one.kill();
    ASSERT_TRUE(b.goal(2, 3));  // while a is away
    // The game finds its connection gone and comes back through the other server.
    ASSERT_TRUE(a.closedByPeer(3));
    Player back;
    ASSERT_TRUE(back.join(two.port(), a.identity["id"], a.identity["token"]));
    ASSERT_TRUE(back.send({{"t", "resume"}, {"match", a.match}, {"at", (*atA)["at"]}}));
    ASSERT_TRUE(back.next("resumed", 5));
    const double resumedAfter = since(killed);
    EXPECT_LT(resumedAfter, 10.0);
    auto missed = back.next("goal");
    ASSERT_TRUE(missed);
    EXPECT_EQ((*missed)["n"], 2);
    ASSERT_TRUE(back.goal(2, 2));
    ASSERT_TRUE(b.next("goal"));
    ASSERT_TRUE(back.end(5));
    ASSERT_TRUE(b.end(5));
    auto fa = back.next("final", 5), fb = b.next("final", 5);
    ASSERT_TRUE(fa && fb);
    EXPECT_EQ((*fa)["mine"], 5);
    EXPECT_EQ((*fa)["theirs"], 5);
    EXPECT_EQ((*fb)["mine"], 5);
    EXPECT_EQ((*fb)["theirs"], 5);
    for (const auto& j : b.skipped()) EXPECT_NE(j.value("t", ""), "left");
    std::cout << "match server killed mid-match: the game resumed on the other " << static_cast<int>(resumedAfter * 1000)
              << " ms later; final 5:5 on both screens\n";
}

// Matches on every court while the slot of court 1's queue migrates in steps (TRYAGAIN while its
// keys are split, ASK once they have moved) and redis-cli reshards slots between two masters.
TEST_F(RedisClusterMatches, NoMatchIsLostWhileSlotsMove) {
    // Windows that never widen, so the player waiting on court 1 (keeping its queue's keys in
    // Redis) meets no one.
    const auto args = clusterArgs({"--window-growth", "0"});
    MatchServerProcess one{clusterUrl(cluster), args}, two{clusterUrl(cluster), args};
    ASSERT_TRUE(one.available()) << one.whyNot();
    ASSERT_TRUE(two.available()) << two.whyNot();
    Player waiting;
    ASSERT_TRUE(waiting.join(one.port()));
    ASSERT_TRUE(waiting.search(1, 100));
    ASSERT_TRUE(waiting.next("waiting"));
    const int queueSlot = server::clusterSlot(matchd::MatchStore::queueKey(1, "rate"));
    auto from = cluster.ownerOf(queueSlot);
    ASSERT_TRUE(from);
    const auto masters = cluster.masters();
    ASSERT_EQ(masters.size(), 3u);
    const RedisCluster::Node& to = masters[0].id == from->id ? masters[1] : masters[0];

    constexpr int kLanes = 6, kPerLane = 4;
    std::vector<Outcome> outcomes(kLanes * kPerLane);
    std::vector<std::thread> lanes;
    for (int lane = 0; lane < kLanes; ++lane)
        lanes.emplace_back([&, lane] {
            for (int m = 0; m < kPerLane; ++m)
                outcomes[static_cast<std::size_t>(lane * kPerLane + m)] =
                    m % 2 ? playOne(two.port(), one.port(), lane + 1, 50) : playOne(one.port(), two.port(), lane + 1, 50);
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(cluster.beginMigration(queueSlot, *from, to));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::vector<std::string> keys;
    for (const char* part : {"rate", "alive", "owner"})
        if (cluster.call(from->address, {"EXISTS", matchd::MatchStore::queueKey(1, part)}).integer == 1)
            keys.push_back(matchd::MatchStore::queueKey(1, part));
    ASSERT_FALSE(keys.empty());
    EXPECT_TRUE(cluster.migrateKeys(*from, to, keys));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(cluster.finishMigration(queueSlot, to));
    // Then a few whole slots, keys and all, with the cluster's own tool, which refuses to start
    // until every node (replicas too) has heard of the migration just finished.
    bool resharded = false;
    for (int attempt = 0; attempt < 10 && !resharded; ++attempt) {
        if (attempt) std::this_thread::sleep_for(std::chrono::milliseconds(300));
        resharded = cluster.reshard(masters[1], masters[2], 50);
    }
    EXPECT_TRUE(resharded) << [&] {
        std::ifstream in(cluster.folder() / "reshard.log");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }();
    for (auto& t : lanes) t.join();
    std::cout << "slot " << queueSlot << " migrated in steps (" << keys.size()
              << " keys moved), then 50 slots resharded\n";
    expectSameOnBothScreens(outcomes, "slots moved");
    EXPECT_EQ(one.log().find("Redis is gone"), std::string::npos) << one.log();
}

}  // namespace
