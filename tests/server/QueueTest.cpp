// Matchmaking on the match server: who meets whom, and that no ticket outlives its connection.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "server/MatchStore.h"
#include "tests/server/ServerFixture.h"

namespace {

using matchd::MatchStore;
using server_test::Player;
using server_test::quickArgs;

class QueueTest : public ::testing::Test {
protected:
    testing_support::RedisServer redis;
    testing_support::MatchServerProcess matchd{redis.url(), quickArgs()};

    long long queued(int court) { return redis.call({"ZCARD", MatchStore::queueKey(court, "rate")}).integer; }
    // Waits until `court`'s queue holds `n` tickets.
    bool queuedBecomes(int court, long long n, double seconds = 3) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            if (queued(court) == n) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return queued(court) == n;
    }
};

TEST_F(QueueTest, ATicketDiesWithItsConnection) {
    REQUIRE_MATCH_SERVERS(redis, matchd);
    Player a;
    ASSERT_TRUE(a.join(matchd.port()));
    ASSERT_TRUE(a.search(3, 50));
    ASSERT_TRUE(a.next("waiting"));
    EXPECT_EQ(queued(3), 1);
    a.close();
    EXPECT_TRUE(queuedBecomes(3, 0));
    // Gone without a close frame: the same.
    Player b;
    ASSERT_TRUE(b.join(matchd.port()));
    ASSERT_TRUE(b.search(3, 50));
    ASSERT_TRUE(b.next("waiting"));
    b.drop();
    EXPECT_TRUE(queuedBecomes(3, 0));
    // So a player who comes later meets nobody.
    Player c;
    ASSERT_TRUE(c.join(matchd.port()));
    ASSERT_TRUE(c.search(3, 50));
    ASSERT_TRUE(c.next("waiting"));
    EXPECT_FALSE(c.next("opponent", 0.5));
}

TEST_F(QueueTest, CancellingLeavesTheQueueAndDifferentCourtsNeverMeet) {
    REQUIRE_MATCH_SERVERS(redis, matchd);
    Player a, b, c;
    for (Player* p : {&a, &b, &c}) ASSERT_TRUE(p->join(matchd.port()));
    ASSERT_TRUE(a.search(1, 50));
    ASSERT_TRUE(a.next("waiting"));
    ASSERT_TRUE(a.send({{"t", "cancel"}}));
    EXPECT_TRUE(queuedBecomes(1, 0));
    ASSERT_TRUE(b.search(1, 50));
    ASSERT_TRUE(c.search(2, 50));
    ASSERT_TRUE(b.next("waiting"));
    ASSERT_TRUE(c.next("waiting"));
    EXPECT_FALSE(b.next("opponent", 0.8));
    EXPECT_FALSE(a.next("opponent", 0.01));
    EXPECT_EQ(queued(1), 1);
    EXPECT_EQ(queued(2), 1);
}

TEST_F(QueueTest, TheNearestWinRateMeetsFirstAndTheWindowWidensWithTheWait) {
    // The window grows by 50 points a second here, so the wait is short.
    testing_support::MatchServerProcess matchd{redis.url(), server_test::with(quickArgs(), {"--window-growth", "50"})};
    REQUIRE_MATCH_SERVERS(redis, matchd);
    Player far, nearby, me;
    for (Player* p : {&far, &nearby, &me}) ASSERT_TRUE(p->join(matchd.port()));
    ASSERT_TRUE(far.search(4, 10));
    ASSERT_TRUE(far.next("waiting"));
    ASSERT_TRUE(nearby.search(4, 53));
    ASSERT_TRUE(nearby.next("waiting"));
    ASSERT_TRUE(me.search(4, 50));
    ASSERT_TRUE(me.paired());
    ASSERT_TRUE(nearby.paired());
    EXPECT_EQ(me.match, nearby.match);
    // 10 and 80 are 70 points apart: met once the window has grown that far (5 + 50 a second).
    Player late;
    ASSERT_TRUE(late.join(matchd.port()));
    ASSERT_TRUE(late.search(4, 80));
    ASSERT_TRUE(late.next("waiting"));
    const auto from = std::chrono::steady_clock::now();
    ASSERT_TRUE(far.paired(5));
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
    EXPECT_GT(waited, 0.4);
    EXPECT_TRUE(late.next("opponent", 1));
}

TEST_F(QueueTest, ThreeOnOneCourtGiveOnePairAndOneWaiting) {
    REQUIRE_MATCH_SERVERS(redis, matchd);
    Player a, b, c;
    for (Player* p : {&a, &b, &c}) ASSERT_TRUE(p->join(matchd.port()));
    for (Player* p : {&a, &b, &c}) ASSERT_TRUE(p->search(5, 50));
    int met = 0;
    for (Player* p : {&a, &b, &c}) met += p->next("opponent", 1.5).has_value();
    EXPECT_EQ(met, 2);
    EXPECT_EQ(queued(5), 1);
}

TEST_F(QueueTest, NoPlayerMeetsThemselves) {
    REQUIRE_MATCH_SERVERS(redis, matchd);
    Player a, twin;
    ASSERT_TRUE(a.join(matchd.port()));
    ASSERT_TRUE(twin.join(matchd.port(), a.identity["id"], a.identity["token"]));
    ASSERT_TRUE(a.search(6, 50));
    ASSERT_TRUE(a.next("waiting"));
    ASSERT_TRUE(twin.search(6, 50));
    ASSERT_TRUE(twin.next("waiting"));
    EXPECT_FALSE(a.next("opponent", 0.8));
    EXPECT_EQ(queued(6), 2);
}

TEST_F(QueueTest, APairingWhoseOtherSideIsGoneSearchesOn) {
    REQUIRE_MATCH_SERVERS(redis, matchd);
    // A ticket of a server that died: in the queue, renewed by nobody, with no server to take its seat.
    const std::string stale = "0000000000001-" + std::string(32, 'e');
    redis.call({"ZADD", MatchStore::queueKey(1, "rate"), "50", stale});
    redis.call({"ZADD", MatchStore::queueKey(1, "alive"), "99999999999999", stale});
    redis.call({"HSET", MatchStore::queueKey(1, "owner"), stale, "deadserver " + std::string(32, 'f')});
    Player a, b;
    ASSERT_TRUE(a.join(matchd.port()));
    ASSERT_TRUE(a.search(1, 50));
    // Paired with the stale ticket, then given up after --pair-seconds: a searches on, shown nobody.
    ASSERT_TRUE(b.join(matchd.port()));
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    ASSERT_TRUE(b.search(1, 50));
    ASSERT_TRUE(a.paired(3));
    ASSERT_TRUE(b.paired(1));
    EXPECT_EQ(a.match, b.match);
    for (const auto& j : a.skipped()) EXPECT_NE(j.value("t", ""), "left");
}

}  // namespace
