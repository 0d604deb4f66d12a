// RedisClient on a real Redis Cluster (scripts/cluster: three masters, three replicas): each
// command reaches the master of its slot, a reshard's MOVED and a migration's ASK are followed,
// and a killed master's slots are served again once its replica is promoted, with the time
// without service printed. Label `cluster` in ctest.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <iostream>
#include <random>
#include <thread>

#include "server/redis/ClusterSlot.h"
#include "server/redis/RedisClient.h"
#include "server/redis/RedisScript.h"
#include "support/ProgramRun.h"
#include "support/RedisCluster.h"

namespace {

using server::clusterSlot;
using server::kClusterSlots;
using server::RedisClient;
using server::RedisClientOptions;
using server::RedisCommand;
using server::RedisNode;
using server::RedisReply;
using testing_support::RedisCluster;
using Clock = std::chrono::steady_clock;

// A key in each slot: "{sN}" for the first N that lands there.
const std::vector<std::string>& keyPerSlot() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> out(kClusterSlots);
        int filled = 0;
        for (int n = 0; filled < kClusterSlots; ++n) {
            std::string key = "{s" + std::to_string(n) + "}";
            std::string& place = out[static_cast<std::size_t>(clusterSlot(key))];
            if (place.empty()) {
                place = std::move(key);
                ++filled;
            }
        }
        return out;
    }();
    return keys;
}

const std::string& keyIn(int slot) {
    return keyPerSlot()[static_cast<std::size_t>(slot)];
}

RedisCommand on(const std::string& key, std::vector<std::string> args, bool repeatable = false) {
    RedisCommand c;
    c.args = std::move(args);
    c.keys = {key};
    c.repeatable = repeatable;
    return c;
}

RedisClientOptions quick(const RedisCluster& cluster) {
    RedisClientOptions o;
    o.login.password = cluster.password();
    o.timeouts.connectSeconds = 0.5;
    o.timeouts.commandSeconds = 1.0;
    o.outageSeconds = 15;  // a failover takes about 2 s here; a loaded machine may stretch it
    o.retryPauseSeconds = 0.02;
    return o;
}

// One SET per slot, its value the slot's number.
void fillEverySlot(RedisClient& client) {
    std::vector<RedisCommand> writes;
    for (int s = 0; s < kClusterSlots; ++s) writes.push_back(on(keyIn(s), {"SET", keyIn(s), std::to_string(s)}));
    const auto replies = client.pipeline(writes);
    for (int s = 0; s < kClusterSlots; ++s) ASSERT_EQ(replies[static_cast<std::size_t>(s)].text, "OK") << s;
}

// How many slots' keys read back wrong.
int wrongReads(RedisClient& client) {
    std::vector<RedisCommand> reads;
    for (int s = 0; s < kClusterSlots; ++s) reads.push_back(on(keyIn(s), {"GET", keyIn(s)}, true));
    const auto replies = client.pipeline(reads);
    int wrong = 0;
    for (int s = 0; s < kClusterSlots; ++s) wrong += replies[static_cast<std::size_t>(s)].text != std::to_string(s);
    return wrong;
}

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// A fresh cluster for each test, and its three masters as they stood at the start.
class ClusterTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_CLUSTER(cluster);
        masters = cluster.masters();
        ASSERT_EQ(masters.size(), 3u);
    }

    RedisCluster cluster;
    std::vector<RedisCluster::Node> masters;
};
using RedisClusterRouting = ClusterTest;
using RedisClusterFailover = ClusterTest;

TEST_F(RedisClusterRouting, EachCommandReachesTheMasterOfItsSlot) {
    RedisClient client(cluster.seeds(), quick(cluster));

    // Our slots are the cluster's: named keys, hash tags, and random bytes.
    std::vector<std::string> keys{
        "foo", "{user1000}.following", "foo{}{bar}", "hf:{queue:3}:byrate", "hf:{match:ab-12}:log", ""};
    std::mt19937 draw(7);
    for (int i = 0; i < 100; ++i) {
        std::string key(1 + draw() % 24, '\0');
        for (char& c : key) c = static_cast<char>(draw() % 256);
        keys.push_back(key);
    }
    for (const auto& key : keys)
        EXPECT_EQ(clusterSlot(key), cluster.call(cluster.seeds().front(), {"CLUSTER", "KEYSLOT", key}).integer);

    fillEverySlot(client);
    EXPECT_EQ(client.mode(), RedisClient::Mode::Cluster);
    EXPECT_EQ(client.stats().moved, 0);  // the map was right: nobody redirected
    EXPECT_EQ(client.stats().mapReads, 1);
    for (const auto& m : masters) {
        // One key per slot: each master holds exactly its slots' keys.
        EXPECT_EQ(cluster.call(m.address, {"DBSIZE"}).integer, m.slotCount()) << m.address.text();
        const int slot = m.slots.front().first;
        EXPECT_EQ(cluster.call(m.address, {"GET", keyIn(slot)}).text, std::to_string(slot));
        EXPECT_EQ(client.nodeFor(keyIn(slot)), m.address);
    }

    // A queue's script runs where its one hash tag lives.
    const server::RedisScript join("redis.call('ZADD', KEYS[1], ARGV[2], ARGV[1]) return redis.call('INCR', KEYS[2])");
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(client.runScript(join, {"hf:{queue:3}:byrate", "hf:{queue:3}:seq"}, {"t" + std::to_string(i), "50"})
                      .integer,
                  i);
    const auto owner = cluster.ownerOf(clusterSlot("{queue:3}"));
    ASSERT_TRUE(owner);
    EXPECT_EQ(cluster.call(owner->address, {"ZCARD", "hf:{queue:3}:byrate"}).integer, 3);
    EXPECT_TRUE(client.runScript(join, {"hf:{queue:3}:byrate", "hf:{queue:4}:seq"}, {"t", "1"}).isError("CROSSSLOT"));
}

TEST_F(RedisClusterRouting, AReshardIsFollowedByMovedAndOneNewMap) {
    RedisClient writer(cluster.seeds(), quick(cluster));
    RedisClient reader(cluster.seeds(), quick(cluster));
    fillEverySlot(writer);
    ASSERT_EQ(wrongReads(reader), 0);  // the reader has its map now
    const auto& from = masters[0];
    const auto& to = masters[1];

    const auto started = Clock::now();
    ASSERT_TRUE(cluster.reshard(from, to, 10)) << testing_support::fileText(cluster.folder() / "reshard.log");
    std::cout << "[cluster] 10 slots resharded with their keys in " << msSince(started) << " ms\n";
    std::vector<int> moved;
    for (const auto& m : cluster.masters())
        if (m.id == to.id)
            for (int s = 0; s < kClusterSlots; ++s)
                if (from.serves(s) && m.serves(s)) moved.push_back(s);
    ASSERT_EQ(moved.size(), 10u);

    const long long readsBefore = reader.stats().mapReads;
    EXPECT_EQ(wrongReads(reader), 0);
    // One MOVED for each moved slot's key in the pipeline, then the map read again once.
    EXPECT_EQ(reader.stats().moved, 10);
    EXPECT_EQ(reader.stats().mapReads, readsBefore + 1);
    EXPECT_EQ(wrongReads(reader), 0);
    EXPECT_EQ(reader.stats().moved, 10);  // the new map holds
    EXPECT_EQ(reader.nodeFor(keyIn(moved.front())), to.address);
    std::cout << "[cluster] reader followed " << reader.stats().moved << " MOVED, read the map "
              << reader.stats().mapReads << " times\n";
}

TEST_F(RedisClusterRouting, AskIsFollowedDuringAMigrationWithoutChangingTheMap) {
    RedisClient client(cluster.seeds(), quick(cluster));
    const auto& from = masters[0];
    const auto& to = masters[1];
    const int slot = from.slots.front().first + 7;
    const std::string tag = keyIn(slot);
    const std::string moving = tag + ":moving", staying = tag + ":staying", fresh = tag + ":fresh";
    ASSERT_EQ(client.run(on(moving, {"SET", moving, "m"})).text, "OK");
    ASSERT_EQ(client.run(on(staying, {"SET", staying, "s"})).text, "OK");

    RedisClient idle(cluster.seeds(), quick(cluster));  // reads its map now, then waits
    ASSERT_EQ(idle.run(on(staying, {"GET", staying})).text, "s");

    ASSERT_TRUE(cluster.beginMigration(slot, from, to));
    ASSERT_TRUE(cluster.migrateKeys(from, to, {moving}));
    EXPECT_EQ(client.run(on(moving, {"GET", moving})).text, "m");  // ASK: asked of the new node
    EXPECT_EQ(client.stats().asked, 1);
    EXPECT_EQ(client.run(on(staying, {"GET", staying})).text, "s");  // still where it was
    EXPECT_EQ(client.stats().asked, 1);
    EXPECT_EQ(client.run(on(fresh, {"SET", fresh, "f"})).text, "OK");  // a new key goes to the new node
    EXPECT_EQ(client.stats().asked, 2);
    EXPECT_EQ(client.stats().moved, 0);
    EXPECT_EQ(client.nodeFor(moving), from.address);  // ASK leaves the map alone

    // Keys of one slot split between two nodes: TRYAGAIN until the migration ends, then MOVED.
    std::thread finisher([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        cluster.migrateKeys(from, to, {staying});
        cluster.finishMigration(slot, to);
    });
    const RedisReply both = client.run(on(moving, {"MGET", moving, staying}, true));
    finisher.join();
    ASSERT_EQ(both.items.size(), 2u) << both.text;
    EXPECT_EQ(both.items[0].text, "m");
    EXPECT_EQ(both.items[1].text, "s");
    EXPECT_EQ(client.run(on(fresh, {"GET", fresh})).text, "f");
    EXPECT_EQ(client.nodeFor(fresh), to.address);
    // A client that slept through the migration gets one MOVED and the new map.
    EXPECT_EQ(idle.run(on(fresh, {"GET", fresh})).text, "f");
    EXPECT_EQ(idle.stats().moved, 1);
    EXPECT_EQ(idle.nodeFor(staying), to.address);
}

TEST_F(RedisClusterFailover, TheClientCarriesOnOnceTheReplicaIsPromoted) {
    RedisClient setup(cluster.seeds(), quick(cluster));
    fillEverySlot(setup);
    const auto victim = masters[0];
    const auto replica = cluster.replicaOf(victim);
    ASSERT_TRUE(replica);
    // Every write replicated before the crash (replication is asynchronous otherwise).
    for (const auto& m : masters)
        ASSERT_EQ(setup.run(on(keyIn(m.slots.front().first), {"WAIT", "1", "2000"})).integer, 1);
    const std::string onVictim = keyIn(victim.slots.front().first) + ":count";
    const std::string elsewhere = keyIn(masters[1].slots.front().first) + ":count";

    // Two writers, each with a client of its own, one on the victim's slots and one elsewhere,
    // note when each write succeeds.
    struct Writer {
        std::string key;
        std::vector<Clock::time_point> ok;
        int failed = 0;
        RedisClient::Stats stats;
    };
    Writer toVictim{onVictim}, toOther{elsewhere};
    std::atomic<bool> stop{false};
    auto write = [&](Writer& w) {
        RedisClient client(cluster.seeds(), quick(cluster));
        while (!stop) {
            if (client.run(on(w.key, {"INCR", w.key})).type == RedisReply::Type::Integer) {
                w.ok.push_back(Clock::now());
            } else {
                ++w.failed;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        w.stats = client.stats();
    };
    std::thread victimWriter(write, std::ref(toVictim)), otherWriter(write, std::ref(toOther));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto killedAt = Clock::now();
    const bool killed = cluster.kill(victim.address);
    const bool promoted = killed && cluster.waitUntilMaster(replica->address, 15);
    const double promotedMs = msSince(killedAt);
    // Then a second more, to see the slots served.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    stop = true;
    victimWriter.join();
    otherWriter.join();

    ASSERT_TRUE(killed);
    ASSERT_TRUE(promoted);
    const auto firstAfter =
        std::find_if(toVictim.ok.begin(), toVictim.ok.end(), [&](Clock::time_point t) { return t > killedAt; });
    ASSERT_NE(firstAfter, toVictim.ok.end()) << "the killed master's slots were never served again";
    const double outageMs = std::chrono::duration<double, std::milli>(*firstAfter - killedAt).count();
    double longestGap = 0;
    for (std::size_t i = 1; i < toOther.ok.size(); ++i)
        longestGap =
            std::max(longestGap, std::chrono::duration<double, std::milli>(toOther.ok[i] - toOther.ok[i - 1]).count());
    std::cout << "[cluster] master killed: replica promoted after " << promotedMs
              << " ms; its slots served again after " << outageMs << " ms (no service meanwhile: " << toVictim.failed
              << " write(s) failed, " << toVictim.stats.resent << " sent again, " << toVictim.stats.mapReads
              << " map reads); the other masters' slots: longest gap " << longestGap << " ms, " << toOther.failed
              << " failed\n";
    EXPECT_LE(toVictim.failed, 1);  // at most the one in flight at the kill, whose answer was lost
    EXPECT_GE(toVictim.stats.resent, 1);
    EXPECT_EQ(toOther.failed, 0);
    EXPECT_EQ(cluster.ownerOf(victim.slots.front().first)->id, replica->id);
    // Nothing written before the crash was lost: the promoted replica had it all.
    RedisClient fresh(cluster.seeds(), quick(cluster));
    EXPECT_EQ(wrongReads(fresh), 0);
}

TEST_F(RedisClusterFailover, ACommandNeverSentIsSentOnceToTheNewMaster) {
    RedisClient client(cluster.seeds(), quick(cluster));
    const auto victim = masters[0];
    const std::string key = keyIn(victim.slots.front().first) + ":coins";
    for (int i = 1; i <= 50; ++i) ASSERT_EQ(client.run(on(key, {"INCR", key})).integer, i);
    ASSERT_EQ(client.run(on(key, {"WAIT", "1", "2000"})).integer, 1);
    ASSERT_TRUE(cluster.kill(victim.address));
    // The client's connection to the dead master is seen closed before sending: INCR is not at
    // risk of running twice, so it waits out the failover and runs once on the promoted replica.
    const auto started = Clock::now();
    EXPECT_EQ(client.run(on(key, {"INCR", key})).integer, 51);
    std::cout << "[cluster] the first INCR after the kill waited " << msSince(started) << " ms for the failover\n";
    for (int i = 52; i <= 100; ++i) EXPECT_EQ(client.run(on(key, {"INCR", key})).integer, i);
    EXPECT_EQ(client.run(on(key, {"GET", key})).text, "100");
    EXPECT_EQ(client.stats().lostAnswers, 0);
    EXPECT_EQ(client.stats().failed, 0);
}

TEST(RedisClusterLogin, EveryNodeAsksForThePasswordAndNoneShowsIt) {
    const std::string password = "cl-5d2e8b41-never-logged";
    RedisCluster cluster({1000, password});
    REQUIRE_CLUSTER(cluster);
    std::string log;  // both clients' log lines
    RedisClientOptions options = quick(cluster);
    options.log = [&log](server::RedisLogLevel, const std::string& line) { log += line + "\n"; };
    RedisClient client(cluster.seeds(), options);
    fillEverySlot(client);  // a connection, logged in, to each master
    EXPECT_EQ(wrongReads(client), 0);

    options.login.password = "nope";
    RedisClient refused(cluster.seeds(), options);
    EXPECT_EQ(refused.run(on("k", {"GET", "k"})).type, RedisReply::Type::Failed);
    EXPECT_NE(log.find("login refused"), std::string::npos) << log;
    EXPECT_EQ(log.find(password), std::string::npos) << log;
    EXPECT_EQ(refused.stats().resent, 0);

    // The nodes' settings hold it, readable by their owner alone; the script's log does not.
    const auto conf = cluster.folder() / "node-1" / "redis.conf";
    EXPECT_EQ(std::filesystem::status(conf).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(testing_support::fileText(cluster.folder() / "start.log").find(password), std::string::npos);
}

TEST(RedisClusterScript, StopsWhatItStartedAndWhenItsOwnerDies) {
    std::vector<RedisNode> seeds;
    {
        RedisCluster cluster;
        REQUIRE_CLUSTER(cluster);
        seeds = cluster.seeds();
        EXPECT_EQ(testing_support::exitCode(std::string(HF_CLUSTER_SCRIPT) + " status " + cluster.folder().string() +
                                            " > " + (cluster.folder() / "status.txt").string()),
                  0);
        const std::string status = testing_support::fileText(cluster.folder() / "status.txt");
        int masters = 0, replicas = 0;
        for (std::size_t at = 0; (at = status.find(" master ", at)) != std::string::npos; ++at) ++masters;
        for (std::size_t at = 0; (at = status.find(" replica of ", at)) != std::string::npos; ++at) ++replicas;
        EXPECT_EQ(masters, 3) << status;
        EXPECT_EQ(replicas, 3) << status;
    }
    for (const auto& node : seeds) {
        server::RedisLink link(node, {}, server::RedisTimeouts{0.2, 0.2});
        EXPECT_EQ(link.call({"PING"}).type, RedisReply::Type::Failed) << node.text() << " still runs";
    }

    // A cluster whose owner (here a shell that ends at once) is gone stops on its own.
    testing_support::TempDir dir;
    const std::string folder = (dir.path() / "c").string();
    ASSERT_EQ(testing_support::exitCode("sh -c '" + std::string(HF_CLUSTER_SCRIPT) + " start " + folder +
                                        " --owner $$ > /dev/null'"),
              0);
    const std::string seedText = testing_support::fileText(dir.path() / "c" / "seeds");
    const auto first = RedisNode::parse(seedText.substr(0, seedText.find('\n')));
    ASSERT_TRUE(first);
    bool stopped = false;
    for (int i = 0; i < 100 && !stopped; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        server::RedisLink link(*first, {}, server::RedisTimeouts{0.2, 0.2});
        stopped = link.call({"PING"}).type == RedisReply::Type::Failed;
    }
    EXPECT_TRUE(stopped);
    testing_support::exitCode(std::string(HF_CLUSTER_SCRIPT) + " stop " + folder);
}

}  // namespace
