// A game that loses its connection: it resumes its match where it stood within the window, or its
// opponent is told it is gone; a resume names only a match of its own player.

#include <gtest/gtest.h>

#include <chrono>

#include "tests/server/ServerFixture.h"

namespace {

using server_test::Player;
using server_test::quickArgs;

class ResumeTest : public ::testing::Test {
protected:
    testing_support::RedisServer redis;
    // A longer game here: the resume must fall well inside it.
    testing_support::MatchServerProcess matchd{redis.url(), server_test::with(quickArgs(), {"--match-seconds", "8"})};
};

TEST_F(ResumeTest, AGameBackWithinTheWindowResumesWhereItStoodAndMissesNothing) {
    REQUIRE_MATCH_SERVERS(redis, matchd);
    Player a, b;
    ASSERT_TRUE(server_test::pairUp(a, matchd.port(), b, matchd.port()));
    const std::string match = a.match;
    ASSERT_TRUE(b.goal(1, 3));
    auto seen = a.next("goal");
    ASSERT_TRUE(seen);
    const std::string mark = (*seen)["at"];

    a.drop();                   // a's connection is lost...
    ASSERT_TRUE(b.goal(2, 2));  // ...while b scores twice
    ASSERT_TRUE(b.goal(3, 3));
    Player back;
    ASSERT_TRUE(back.join(matchd.port(), a.identity["id"], a.identity["token"]));
    ASSERT_TRUE(back.send({{"t", "resume"}, {"match", match}, {"at", mark}}));
    ASSERT_TRUE(back.next("resumed"));
    auto g2 = back.next("goal"), g3 = back.next("goal");
    ASSERT_TRUE(g2 && g3);
    EXPECT_EQ((*g2)["n"], 2);
    EXPECT_EQ((*g3)["n"], 3);
    EXPECT_FALSE(back.next("goal", 0.2)) << "the basket seen before the drop came again";
    // The match goes on from there, and b never heard of the drop.
    ASSERT_TRUE(back.goal(1, 2));
    ASSERT_TRUE(b.next("goal"));
    ASSERT_TRUE(back.end(2));
    ASSERT_TRUE(b.end(8));
    auto fa = back.next("final"), fb = b.next("final");
    ASSERT_TRUE(fa && fb);
    EXPECT_EQ((*fa)["mine"], 2);
    EXPECT_EQ((*fa)["theirs"], 8);
    EXPECT_EQ((*fb)["mine"], 8);
    for (const auto& j : b.skipped()) EXPECT_NE(j.value("t", ""), "left");
    EXPECT_TRUE(matchd.log().find("resumes match " + match) != std::string::npos) << matchd.log();
}

TEST_F(ResumeTest, AGameThatDoesNotComeBackLeavesItsOpponentToTheComputer) {
    REQUIRE_MATCH_SERVERS(redis, matchd);
    Player a, b;
    ASSERT_TRUE(server_test::pairUp(a, matchd.port(), b, matchd.port()));
    const auto dropped = std::chrono::steady_clock::now();
    a.drop();
    auto left = b.next("left", 4);
    ASSERT_TRUE(left);
    EXPECT_EQ((*left)["why"], "gone");
    const double after = std::chrono::duration<double>(std::chrono::steady_clock::now() - dropped).count();
    EXPECT_GE(after, 1.3);  // --resume-seconds 1.5
    // Too late now: the match is over for the one who comes back.
    Player back;
    ASSERT_TRUE(back.join(matchd.port(), a.identity["id"], a.identity["token"]));
    ASSERT_TRUE(back.send({{"t", "resume"}, {"match", a.match}}));
    auto over = back.next("left");
    ASSERT_TRUE(over);
    EXPECT_EQ((*over)["why"], "over");
}

TEST_F(ResumeTest, AResumeOfAnotherPlayersMatchIsRefused) {
    REQUIRE_MATCH_SERVERS(redis, matchd);
    Player a, b, mallory;
    ASSERT_TRUE(server_test::pairUp(a, matchd.port(), b, matchd.port()));
    ASSERT_TRUE(mallory.join(matchd.port()));
    for (const std::string& match : {a.match, std::string(32, '0')}) {
        ASSERT_TRUE(mallory.send({{"t", "resume"}, {"match", match}}));
        auto r = mallory.next("refused");
        ASSERT_TRUE(r);
        EXPECT_EQ((*r)["why"], "not-yours");
    }
    ASSERT_TRUE(mallory.goal(1, 3));
    ASSERT_TRUE(mallory.next("refused"));
    EXPECT_FALSE(a.next("goal", 0.3));
    EXPECT_FALSE(b.next("goal", 0.01));
    EXPECT_TRUE(matchd.log().find("refused resume: not-yours") != std::string::npos) << matchd.log();
}

}  // namespace
