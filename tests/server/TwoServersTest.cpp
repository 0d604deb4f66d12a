// Two match servers on one Redis: a match whose players are on different servers, and a game that
// resumes on the other server than the one it dropped from.

#include <gtest/gtest.h>

#include "tests/server/ServerFixture.h"

namespace {

using server_test::Player;
using server_test::quickArgs;

TEST(TwoServersTest, PlayersOnDifferentServersPlayOneMatchAndAGameResumesOnTheOther) {
    testing_support::RedisServer redis;
    const auto args = server_test::with(quickArgs(), {"--match-seconds", "8"});
    testing_support::MatchServerProcess one{redis.url(), args}, two{redis.url(), args};
    REQUIRE_MATCH_SERVERS(redis, one);
    ASSERT_TRUE(two.available()) << two.whyNot();
    Player a, b;
    ASSERT_TRUE(server_test::pairUp(a, one.port(), b, two.port(), 2));
    EXPECT_EQ(a.opponent["name"], "Bob");
    EXPECT_EQ(b.opponent["name"], "Alice");
    ASSERT_TRUE(a.goal(1, 3));
    auto atB = b.next("goal");
    ASSERT_TRUE(atB);
    ASSERT_TRUE(b.goal(1, 2));
    auto atA = a.next("goal");
    ASSERT_TRUE(atA);

    // a drops from server one and comes back through server two.
    a.drop();
    ASSERT_TRUE(b.goal(2, 3));
    Player back;
    ASSERT_TRUE(back.join(two.port(), a.identity["id"], a.identity["token"]));
    ASSERT_TRUE(back.send({{"t", "resume"}, {"match", a.match}, {"at", (*atA)["at"]}}));
    ASSERT_TRUE(back.next("resumed"));
    auto missed = back.next("goal");
    ASSERT_TRUE(missed);
    EXPECT_EQ((*missed)["n"], 2);
    ASSERT_TRUE(back.end(3));
    ASSERT_TRUE(b.end(5));
    auto fa = back.next("final"), fb = b.next("final");
    ASSERT_TRUE(fa && fb);
    EXPECT_EQ((*fa)["mine"], 3);
    EXPECT_EQ((*fa)["theirs"], 5);
    EXPECT_EQ((*fb)["mine"], 5);
    EXPECT_EQ((*fb)["theirs"], 3);
    // Server one let the seat go without telling b anything.
    for (const auto& j : b.skipped()) EXPECT_NE(j.value("t", ""), "left");
}

}  // namespace
