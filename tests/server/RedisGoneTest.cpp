// Redis gone under a running match server: a search ends in "no match" within three seconds, a
// match in play is ended for both sides, and nothing waits for a Redis that is not there.

#include <gtest/gtest.h>

#include <chrono>

#include "tests/server/ServerFixture.h"

namespace {

using server_test::Player;
using server_test::quickArgs;

double since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// With the real Redis timeout (one second) and the real renewal: what a player meets.
std::vector<std::string> realRedisTimings() {
    return server_test::with(quickArgs(), {"--redis-timeout-seconds", "1", "--ticket-seconds", "4"});
}

TEST(RedisGoneTest, ASearchEndsInNoMatchWithinThreeSeconds) {
    testing_support::RedisServer redis;
    testing_support::MatchServerProcess matchd{redis.url(), realRedisTimings()};
    REQUIRE_MATCH_SERVERS(redis, matchd);
    Player a;
    ASSERT_TRUE(a.join(matchd.port()));
    ASSERT_TRUE(a.search(1, 50));
    ASSERT_TRUE(a.next("waiting"));
    const auto killed = std::chrono::steady_clock::now();
    redis.kill();
    auto none = a.next("nomatch", 5);
    ASSERT_TRUE(none);
    EXPECT_LT(since(killed), 3.0);
    EXPECT_EQ((*none)["why"], "store");
    // A search while it is gone is answered at once, and so is a hello.
    const auto asked = std::chrono::steady_clock::now();
    ASSERT_TRUE(a.search(1, 50));
    ASSERT_TRUE(a.next("nomatch", 3));
    EXPECT_LT(since(asked), 0.5);
    Player b;
    ASSERT_TRUE(b.connect(matchd.port()));
    ASSERT_TRUE(b.send({{"t", "hello"}, {"v", 1}}));
    auto r = b.next("refused");
    ASSERT_TRUE(r);
    EXPECT_EQ((*r)["why"], "unavailable");
    EXPECT_TRUE(matchd.log().find("Redis is gone") != std::string::npos) << matchd.log();
}

TEST(RedisGoneTest, ARedisThatStopsAnsweringCountsAsGoneWithinThreeSeconds) {
    testing_support::RedisServer redis;
    testing_support::MatchServerProcess matchd{redis.url(),
                                               server_test::with(realRedisTimings(), {"--retry-seconds", "0.5"})};
    REQUIRE_MATCH_SERVERS(redis, matchd);
    Player a;
    ASSERT_TRUE(a.join(matchd.port()));
    ASSERT_TRUE(a.search(1, 50));
    ASSERT_TRUE(a.next("waiting"));
    const auto paused = std::chrono::steady_clock::now();
    redis.pause();
    ASSERT_TRUE(a.next("nomatch", 5));
    EXPECT_LT(since(paused), 3.0);
    redis.resume();
    EXPECT_TRUE(matchd.waitForLog("no answer within", 1)) << matchd.log();
}

TEST(RedisGoneTest, AMatchInPlayEndsForBothSides) {
    testing_support::RedisServer redis;
    testing_support::MatchServerProcess matchd{redis.url(),
                                               server_test::with(realRedisTimings(), {"--match-seconds", "8"})};
    REQUIRE_MATCH_SERVERS(redis, matchd);
    Player a, b;
    ASSERT_TRUE(server_test::pairUp(a, matchd.port(), b, matchd.port()));
    ASSERT_TRUE(a.goal(1, 3));
    ASSERT_TRUE(b.next("goal"));
    redis.kill();
    // The next move finds Redis gone at once; a quiet match hears of it within the timeout.
    ASSERT_TRUE(a.goal(2, 2));
    auto la = a.next("left", 3), lb = b.next("left", 3);
    ASSERT_TRUE(la && lb);
    EXPECT_EQ((*la)["why"], "store");
    EXPECT_EQ((*lb)["why"], "store");
    EXPECT_FALSE(b.next("goal", 0.2));
    EXPECT_FALSE(a.next("final", 0.01));
}

}  // namespace
